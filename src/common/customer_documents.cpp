/*
 * Keeps one set of document hooks for the whole process.
 */
#include "customer_documents.h"

namespace minori {

CustomerDocuments &customerDocuments()
{
    static CustomerDocuments hooks;
    return hooks;
}

} // namespace minori

#pragma once
// Fills the hooks of common/customer_documents.h with the documents of this floor: the
// postcard, the address labels, the cover letter, the order history (printed, its screen,
// the automatic print) and the contact commands. The program's entry calls it at start.
namespace minori {

void registerCustomerDocuments();

} // namespace minori

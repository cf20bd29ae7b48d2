#pragma once
// The lines of a customer CSV file made into timport rows on two further threads while the
// reader stores the rows already made: cutting the text into lines and fields, normalising,
// measuring, the postal fill, encoding and the duplicate look-up take longer than storing, so
// a large file is read in about the time of the storing alone. Lines come out in file order,
// in batches (the makers take turns with the batches); the reader asks for the next batch,
// waiting when the makers are behind, and gives each batch back when it is stored, to be freed
// on a maker's thread. A failure on a maker's thread is thrown again on the reader's, after
// the batches before it.
#include "known_customers.h"
#include "timport_row.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace minori {

class PostalFiller;

struct MadeLine {
    bool blank = false;           // no value at all (an empty line, or only commas): no customer
    bool unclosedQuote = false;   // a quoted field had no closing quote
    bool fits = true;             // every value fits its customer column
    bool postalFilled = false;    // the postal code was filled from the address
    EncodedTimportRow encoded;    // the row's values ready for binding
    KnownCustomers::Keys duplicateKeys;   // what the row is looked up by among the customers
    PossibleDuplicate duplicate;
    // The customer columns the messages name.
    QString name, asReadPostal, filledPostal;
};

class TimportLineMaker {
public:
    // The lines of text, as LineCount counts them; text and postal must outlive the maker.
    TimportLineMaker(const QString &text, const PostalFiller &postal);
    ~TimportLineMaker();   // stops the makers and waits for them
    TimportLineMaker(const TimportLineMaker &) = delete;
    TimportLineMaker &operator=(const TimportLineMaker &) = delete;

    // Lines end in LF (a CR before it stays with the line); the line end of the last line, or
    // blanks after it, make no line of their own.
    static qsizetype LineCount(const QString &text);

    // The customers the duplicates are looked up in, once they are read: the makers make rows
    // meanwhile and wait for them before their first look-up. Must outlive the maker.
    void setKnown(const KnownCustomers &known);

    // The next lines in file order; empty after the last.
    std::vector<MadeLine> nextBatch();
    // A batch that is stored, to be freed on a maker's thread.
    void giveBack(std::vector<MadeLine> &&batch);

    static MadeLine make(const QString &line, const PostalFiller &postal);

private:
    void run(int maker);
    void freeSpent(std::unique_lock<std::mutex> &hold);

    static constexpr int kMakers = 2;
    const QString text_;
    std::vector<qsizetype> batchStarts_;   // where each batch's first line starts in the text
    qsizetype lines_ = 0;
    const PostalFiller &postal_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::map<size_t, std::vector<MadeLine>> ready_;   // by batch number
    size_t wanted_ = 0;                               // the batch the reader takes next
    std::vector<std::vector<MadeLine>> spent_;
    const KnownCustomers *known_ = nullptr;
    int makersDone_ = 0;
    size_t failedBatch_ = SIZE_MAX;   // the first batch a maker could not make
    std::exception_ptr failure_;
    bool stopping_ = false;           // the reader wants no more
    std::vector<std::thread> threads_;
};

} // namespace minori

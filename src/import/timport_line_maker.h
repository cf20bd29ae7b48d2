#pragma once
// The lines of a customer CSV file made into timport rows on a second thread while the reader
// stores the rows already made: cutting the text into lines and fields, normalising, measuring,
// the postal fill, encoding and the duplicate look-up take longer than storing, so a large file
// is read in about the time of the storing alone. Lines come out in file order, in batches; the
// reader asks for the next batch, waiting when the maker is behind, and gives each batch back
// when it is stored, to be freed on the maker's thread. A failure on the maker's thread is
// thrown again on the reader's.
#include "timport_row.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace minori {

class KnownCustomers;
class PostalFiller;

struct MadeLine {
    bool blank = false;           // no value at all (an empty line, or only commas): no customer
    bool unclosedQuote = false;   // a quoted field had no closing quote
    bool postalFilled = false;    // the postal code was filled from the address
    TimportRow row;
    EncodedTimportRow encoded;    // the row's values ready for binding
    PossibleDuplicate duplicate;
    // The customer columns the messages name.
    QString name, asReadPostal, filledPostal;
};

class TimportLineMaker {
public:
    // The lines of text, as LineCount counts them; text and postal must outlive the maker.
    TimportLineMaker(const QString &text, const PostalFiller &postal);
    ~TimportLineMaker();   // stops the maker and waits for it
    TimportLineMaker(const TimportLineMaker &) = delete;
    TimportLineMaker &operator=(const TimportLineMaker &) = delete;

    // Lines end in LF (a CR before it stays with the line); the line end of the last line, or
    // blanks after it, make no line of their own.
    static qsizetype LineCount(const QString &text);

    // The customers the duplicates are looked up in, once they are read: the maker makes rows
    // meanwhile and waits for them before its first look-up. Must outlive the maker.
    void setKnown(const KnownCustomers &known);

    // The next lines in file order; empty after the last.
    std::vector<MadeLine> nextBatch();
    // A batch that is stored, to be freed on the maker's thread.
    void giveBack(std::vector<MadeLine> &&batch);

    static MadeLine make(const QString &line, const PostalFiller &postal);

private:
    void run();
    void freeSpent(std::unique_lock<std::mutex> &hold);

    const QString text_;
    const qsizetype lines_;
    const PostalFiller &postal_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<MadeLine>> ready_;
    std::vector<std::vector<MadeLine>> spent_;
    const KnownCustomers *known_ = nullptr;
    bool done_ = false;        // the maker made its last batch (or failed)
    bool stopping_ = false;    // the reader wants no more
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace minori

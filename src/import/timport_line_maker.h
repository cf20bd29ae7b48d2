#pragma once
// The lines of a customer CSV file made into timport rows on a second thread while the reader
// stores the rows already made: splitting, normalising, measuring and the postal fill take
// about as long as storing, so a large file is read in about the time of the storing alone.
// Lines come out in file order, in batches; the reader asks for the next batch, waiting when
// the maker is behind. A failure on the maker's thread is thrown again on the reader's.
#include "timport_row.h"

#include <QStringList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace minori {

class PostalFiller;

struct MadeLine {
    bool blank = false;           // no value at all (an empty line, or only commas): no customer
    bool unclosedQuote = false;   // a quoted field had no closing quote
    bool postalFilled = false;    // the postal code was filled from the address
    TimportRow row;
};

class TimportLineMaker {
public:
    // postal must outlive the maker; it is only read.
    TimportLineMaker(const QStringList &lines, const PostalFiller &postal);
    ~TimportLineMaker();   // stops the maker and waits for it
    TimportLineMaker(const TimportLineMaker &) = delete;
    TimportLineMaker &operator=(const TimportLineMaker &) = delete;

    // The next lines in file order; empty after the last.
    std::vector<MadeLine> nextBatch();

    static MadeLine make(const QString &line, const PostalFiller &postal);

private:
    void run();

    const QStringList lines_;
    const PostalFiller &postal_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<MadeLine>> ready_;
    bool done_ = false;        // the maker made its last batch (or failed)
    bool stopping_ = false;    // the reader wants no more
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace minori

#include "timport_line_maker.h"

#include "customer_csv_split.h"
#include "known_customers.h"
#include "timport_postal.h"

namespace minori {

namespace {
constexpr int kBatchLines = 500;
constexpr size_t kBatchesAhead = 16;   // bounds the rows held in memory while the storing is behind
} // namespace

qsizetype TimportLineMaker::LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype ends = text.count(u'\n');
    const qsizetype lastEnd = text.lastIndexOf(u'\n');
    // After the last line end: a line of its own unless it is only blanks.
    const bool tail = !QStringView(text).mid(lastEnd + 1).trimmed().isEmpty();
    return ends + (tail ? 1 : 0);
}

MadeLine TimportLineMaker::make(const QString &line, const PostalFiller &postal)
{
    MadeLine made;
    const CsvLineFields split = SplitCustomerCsvLine(line);
    bool blank = true;
    for (const QString &f : split.fields)
        blank = blank && f.trimmed().isEmpty();
    made.unclosedQuote = split.unclosedQuote;
    made.blank = blank && !split.unclosedQuote;
    if (!made.blank) {
        made.row = MakeTimportRow(split.fields);
        made.postalFilled = postal.fill(made.row);
        made.encoded = EncodeTimportRow(made.row);
        made.name = made.row.cut.at(0);
        if (made.postalFilled) {
            made.asReadPostal = made.row.whole.at(3);
            made.filledPostal = made.row.cut.at(3);
        }
    }
    return made;
}

TimportLineMaker::TimportLineMaker(const QString &text, const PostalFiller &postal)
    : text_(text), lines_(LineCount(text)), postal_(postal), thread_([this] { run(); })
{
}

TimportLineMaker::~TimportLineMaker()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TimportLineMaker::setKnown(const KnownCustomers &known)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        known_ = &known;
    }
    changed_.notify_all();
}

void TimportLineMaker::freeSpent(std::unique_lock<std::mutex> &hold)
{
    std::vector<std::vector<MadeLine>> spent;
    spent.swap(spent_);
    hold.unlock();
    spent.clear();
    hold.lock();
}

void TimportLineMaker::run()
{
    try {
        qsizetype at = 0;   // where the next line starts in the text
        for (qsizetype first = 0; first < lines_; first += kBatchLines) {
            std::vector<MadeLine> batch;
            const qsizetype end = std::min<qsizetype>(lines_, first + kBatchLines);
            batch.reserve(size_t(end - first));
            for (qsizetype i = first; i < end; ++i) {
                qsizetype lineEnd = text_.indexOf(u'\n', at);
                if (lineEnd < 0)
                    lineEnd = text_.size();
                batch.push_back(make(text_.mid(at, lineEnd - at), postal_));
                at = lineEnd + 1;
            }
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return stopping_ || known_; });
            if (stopping_)
                break;
            const KnownCustomers &known = *known_;
            hold.unlock();
            for (MadeLine &made : batch)
                if (!made.blank) {
                    const TimportRow &row = made.row;
                    made.duplicate = known.find(row.cut.at(2), row.cut.at(0), row.cut.at(4) + row.cut.at(5) + row.cut.at(6));
                }
            hold.lock();
            for (;;) {
                freeSpent(hold);
                if (stopping_ || ready_.size() < kBatchesAhead)
                    break;
                changed_.wait(hold);
            }
            if (stopping_)
                break;
            ready_.push_back(std::move(batch));
            hold.unlock();
            changed_.notify_all();
        }
    } catch (...) {
        std::lock_guard<std::mutex> hold(lock_);
        failure_ = std::current_exception();
    }
    std::unique_lock<std::mutex> hold(lock_);
    done_ = true;
    changed_.notify_all();
    // Batches still given back are freed here until the reader is through.
    for (;;) {
        freeSpent(hold);
        if (stopping_)
            break;
        changed_.wait(hold);
    }
    freeSpent(hold);
}

std::vector<MadeLine> TimportLineMaker::nextBatch()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return done_ || !ready_.empty(); });
    if (!ready_.empty()) {
        std::vector<MadeLine> batch = std::move(ready_.front());
        ready_.pop_front();
        hold.unlock();
        changed_.notify_all();
        return batch;
    }
    if (failure_)
        std::rethrow_exception(failure_);
    return {};
}

void TimportLineMaker::giveBack(std::vector<MadeLine> &&batch)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        spent_.push_back(std::move(batch));
    }
    changed_.notify_all();
}

} // namespace minori

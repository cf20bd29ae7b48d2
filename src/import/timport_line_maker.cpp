#include "timport_line_maker.h"

#include "customer_csv_split.h"
#include "timport_postal.h"

namespace minori {

namespace {
constexpr int kBatchLines = 500;
constexpr size_t kBatchesAhead = 16;   // bounds the rows held in memory while the storing is behind
} // namespace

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
    }
    return made;
}

TimportLineMaker::TimportLineMaker(const QStringList &lines, const PostalFiller &postal)
    : lines_(lines), postal_(postal), thread_([this] { run(); })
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

void TimportLineMaker::run()
{
    try {
        for (qsizetype first = 0; first < lines_.size(); first += kBatchLines) {
            std::vector<MadeLine> batch;
            const qsizetype end = std::min<qsizetype>(lines_.size(), first + kBatchLines);
            batch.reserve(size_t(end - first));
            for (qsizetype i = first; i < end; ++i)
                batch.push_back(make(lines_.at(i), postal_));
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return stopping_ || ready_.size() < kBatchesAhead; });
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
    {
        std::lock_guard<std::mutex> hold(lock_);
        done_ = true;
    }
    changed_.notify_all();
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

} // namespace minori

/*
 * Records where each batch of 500 lines starts, then two maker threads each take every second
 * batch. They make each line into a row, look up its duplicate keys once the known customers are
 * set, and hand the batch over through ready_, keyed by batch number. The reader takes batches
 * strictly in order through wanted_, and no maker hands over a batch 16 or more beyond it. Stored
 * batches come back through spent_ and are freed by the makers, which keep running until the
 * destructor sets stopping_.
 */
#include "timport_line_maker.h"

#include "customer_csv_split.h"
#include "known_customers.h"
#include "timport_postal.h"

namespace minori {

namespace {
constexpr qsizetype kBatchLines = 500;
constexpr size_t kBatchesAhead = 16;   // bounds the rows held in memory while the storing is behind
} // namespace

qsizetype TimportLineMaker::LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype lastEnd = text.lastIndexOf(u'\n');
    // After the last line end: a line of its own unless it is only blanks.
    const bool tail = !QStringView(text).mid(lastEnd + 1).trimmed().isEmpty();
    // Each LF ends a line, blank lines in between included: "a\nb" gives 1 + 1 = 2, "a\nb\n" and
    // "a\nb\n  " give 2, and "   " alone gives 0.
    return text.count(u'\n') + (tail ? 1 : 0);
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
        TimportRow row = MakeTimportRow(split.fields);
        made.postalFilled = postal.fill(row);
        made.fits = row.fits;
        made.encoded = EncodeTimportRow(row);
        made.name = row.cut.at(0);
        if (made.postalFilled) {
            made.asReadPostal = row.whole.at(3);
            made.filledPostal = row.cut.at(3);
        }
        // Only the keys are taken here; the look-up waits in run until the customers are known.
        made.duplicateKeys = KnownCustomers::keysOf(row.cut.at(2), row.cut.at(0), row.cut.at(4) + row.cut.at(5) + row.cut.at(6));
    }
    return made;
}

TimportLineMaker::TimportLineMaker(const QString &text, const PostalFiller &postal)
    : text_(text), lines_(LineCount(text)), postal_(postal)
{
    // Where each batch starts, so that the makers can take turns.
    qsizetype at = 0;
    for (qsizetype line = 0; line < lines_; line += kBatchLines) {
        batchStarts_.push_back(at);
        for (qsizetype i = 0; i < kBatchLines && at <= text_.size(); ++i) {
            const qsizetype end = text_.indexOf(u'\n', at);
            at = end < 0 ? text_.size() + 1 : end + 1;
        }
    }
    // The threads start only once batchStarts_ is complete, since run reads it without the lock.
    for (int m = 0; m < kMakers; ++m)
        threads_.emplace_back([this, m] { run(m); });
}

TimportLineMaker::~TimportLineMaker()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread &t : threads_)
        t.join();
    // After the join no maker is left to free what the reader gave back, so it is freed here.
    spent_.clear();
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
    if (spent_.empty())
        return;
    std::vector<std::vector<MadeLine>> spent;
    spent.swap(spent_);
    // Freed outside the lock, so the reader and the other maker are not held up meanwhile.
    hold.unlock();
    spent.clear();
    hold.lock();
}

void TimportLineMaker::run(int maker)
{
    // Batches made while the customers are still being read wait here for their look-ups.
    std::vector<std::pair<size_t, std::vector<MadeLine>>> pending;
    // Maker m takes batches m, m+2, m+4 and so on, so the two makers between them cover every
    // batch number.
    for (size_t b = size_t(maker); b < batchStarts_.size(); b += kMakers) {
        try {
            std::vector<MadeLine> batch;
            const qsizetype first = qsizetype(b) * kBatchLines;
            const qsizetype count = std::min(kBatchLines, lines_ - first);
            batch.reserve(size_t(count));
            qsizetype at = batchStarts_[b];
            for (qsizetype i = 0; i < count; ++i) {
                qsizetype end = text_.indexOf(u'\n', at);
                if (end < 0)
                    end = text_.size();
                batch.push_back(make(text_.mid(at, end - at), postal_));
                at = end + 1;
            }
            pending.emplace_back(b, std::move(batch));
            std::unique_lock<std::mutex> hold(lock_);
            const bool last = b + kMakers >= batchStarts_.size();
            // Until the customers are known, a maker goes on making up to kBatchesAhead / kMakers
            // = 8 batches; the eighth, or its last, waits for known_.
            if (!stopping_ && !known_ && !last && pending.size() < kBatchesAhead / kMakers)
                continue;
            changed_.wait(hold, [this] { return stopping_ || known_; });
            if (stopping_)
                break;
            const KnownCustomers &known = *known_;
            hold.unlock();
            for (auto &[number, made] : pending) {
                for (MadeLine &line : made)
                    if (!line.blank) {
                        line.duplicate = known.find(line.duplicateKeys);
                    }
                hold.lock();
                // Held back while the reader is far behind; the batch it waits for always goes in.
                for (;;) {
                    freeSpent(hold);
                    if (stopping_ || number < wanted_ + kBatchesAhead)
                        break;
                    changed_.wait(hold);
                }
                if (stopping_) {
                    hold.unlock();
                    break;
                }
                ready_.emplace(number, std::move(made));
                hold.unlock();
                changed_.notify_all();
            }
            pending.clear();
            std::lock_guard<std::mutex> again(lock_);
            if (stopping_)
                break;
        } catch (...) {
            std::lock_guard<std::mutex> hold(lock_);
            // The failure is placed at the earliest batch not yet handed over; across both makers
            // the lowest wins, and nextBatch throws only when the reader reaches it.
            const size_t at = pending.empty() ? b : pending.front().first;
            if (at < failedBatch_) {
                failedBatch_ = at;
                failure_ = std::current_exception();
            }
            break;
        }
    }
    pending.clear();
    std::unique_lock<std::mutex> hold(lock_);
    ++makersDone_;
    changed_.notify_all();
    // Batches still given back are freed here until the reader is through.
    for (;;) {
        freeSpent(hold);
        if (stopping_)
            break;
        changed_.wait(hold);
    }
}

std::vector<MadeLine> TimportLineMaker::nextBatch()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] {
        // The reader wakes for its batch, for a failure at or before it, when both makers have
        // ended, or when every batch is taken.
        return ready_.count(wanted_) || wanted_ >= failedBatch_ || makersDone_ == kMakers ||
               wanted_ >= batchStarts_.size();
    });
    auto it = ready_.find(wanted_);
    if (it != ready_.end()) {
        std::vector<MadeLine> batch = std::move(it->second);
        ready_.erase(it);
        ++wanted_;
        hold.unlock();
        changed_.notify_all();
        return batch;
    }
    // No batch and no failure here means the end, or that the makers stopped: both give the empty
    // batch.
    if (failure_ && wanted_ >= failedBatch_)
        std::rethrow_exception(failure_);
    return {};
}

void TimportLineMaker::giveBack(std::vector<MadeLine> &&batch)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        spent_.push_back(std::move(batch));
    }
    // Wakes a maker in its holding loop or at the end of run, so the batch is freed there.
    changed_.notify_all();
}

} // namespace minori

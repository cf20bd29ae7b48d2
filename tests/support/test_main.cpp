// Entry of every test program: a QApplication (offscreen under ctest) around GoogleTest, and a
// watchdog that ends a test case which runs too long (one waiting for a window that never
// comes) with its name, instead of letting it hang; ctest adds its own time limit on top.
#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { run(); }) {}
    ~Watchdog() override
    {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    void OnTestStart(const ::testing::TestInfo &info) override
    {
        std::lock_guard<std::mutex> l(m_);
        name_ = std::string(info.test_suite_name()) + "." + info.name();
        deadline_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
        cv_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        std::lock_guard<std::mutex> l(m_);
        running_ = false;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> l(m_);
        while (!stop_) {
            if (running_ && std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "\n%s ran longer than %lld s: stopped as failed (a window it waited for never came?)\n",
                             name_.c_str(), static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
            cv_.wait_for(l, std::chrono::milliseconds(500));
        }
    }

    std::chrono::seconds limit_;
    std::mutex m_;
    std::condition_variable cv_;
    std::string name_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Seconds one test case may take; MINORI_TEST_CASE_TIMEOUT=0 turns the watchdog off (debugging).
    const int limit = qEnvironmentVariableIsSet("MINORI_TEST_CASE_TIMEOUT")
                          ? qEnvironmentVariableIntValue("MINORI_TEST_CASE_TIMEOUT")
                          : 150;
    if (limit > 0)
        ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(std::chrono::seconds(limit)));
    return RUN_ALL_TESTS();
}

// The fetch job on Windows: WinHTTP first, the system's URL download second,
// against the news service's loopback server.

#include "newsdesk/LoopbackServerWin.h"
#include "retrieval/NewsThread.h"
#include "support/Polling.h"
#include "support/RecordingPort.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace lumbrant {
namespace {

using namespace std::chrono_literals;
using newsdesk::HttpReply;
using newsdesk::HttpRequest;

using testing::RecordingPort;

// Set when a test ends, so that a stalled answer lets the server stop.
std::atomic<bool> stallEnds{false};

HttpReply Serve(const HttpRequest& request) {
    if (request.Path == "/stall") {
        for (int waited = 0; waited < 600 && !stallEnds; ++waited) {
            std::this_thread::sleep_for(100ms);
        }
        return {200, {}, "late"};
    }
    if (request.Path == "/ok") {
        return {200, {}, std::string("a\0b\r\nc\xff", 7)};
    }
    if (request.Path == "/moved") {
        return {302, {{"Location", "/target"}}, "moved"};
    }
    if (request.Path == "/target") {
        return {200, {}, "one\ntwo\rthree"};
    }
    if (request.Path == "/set-cookie") {
        return {200, {{"Set-Cookie", "visit=42; Path=/"}}, "set"};
    }
    if (request.Path == "/echo") {
        return {200,
                {},
                request.Header("Cookie") + "|" + request.Header("Accept") + "|" +
                    request.Header("User-Agent")};
    }
    return {404, {}, "not here"};
}

class NewsThreadWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        stallEnds = false;
        port_ = server_.Bind("127.0.0.1", 0);
        ASSERT_NE(port_, 0);
        server_.Serve();
        std::filesystem::create_directories(workDir_);
    }
    void TearDown() override {
        stallEnds = true;
        server_.Stop();
        std::filesystem::remove_all(workDir_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Starts an article job for url in slot 2 with a client of its own.
    void Start(const std::string& url) {
        auto job = std::make_shared<TNewsThread>(messages_, limits_);
        job->JobMode = 1;
        job->JobSlot = 2;
        job->JobCategoryCode = "SP";
        job->JobStoryId = "8";
        job->JobUrl = url;
        job->JobHttp = std::make_shared<HttpClient>(limits_);
        job->JobWorkDir = workDir_.string();
        job->Start();
    }

    FetchLimits limits_{2, 2, 1024 * 1024, 4};
    newsdesk::LoopbackServerWin server_{Serve};
    int port_ = 0;
    std::filesystem::path workDir_ =
        std::filesystem::temp_directory_path() /
        ("lumbrant-job-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::shared_ptr<RecordingPort> messages_ = std::make_shared<RecordingPort>();
};

TEST_F(NewsThreadWinTest, EveryPathHandsOverExactlyOneResult) {
    struct Case {
        std::string Url;
        bool Failed;
        std::string Page;
    };
    const Case cases[] = {
        {Url("/ok"), false, std::string("a\0b\r\nc\xff", 7)},
        // Not followed by WinHTTP; the fallback follows it and its lines end in CR LF.
        {Url("/moved"), false, "one\r\ntwo\r\nthree\r\n"},
        {Url("/missing"), true, ""},
        {"http://127.0.0.1:1/refused", true, ""},
        {"http://user:secret@127.0.0.1:" + std::to_string(port_) + "/ok", true, ""},
        {"file:///C:/windows/win.ini", true, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Start(cases[i].Url);
        const JobResult result = messages_->WaitFor(i + 1);
        EXPECT_EQ(result.Failed, cases[i].Failed) << cases[i].Url;
        EXPECT_EQ(result.Page, cases[i].Page) << cases[i].Url;
        EXPECT_EQ(result.Slot, 2);
        EXPECT_EQ(result.CategoryCode, cases[i].Failed ? "" : "SP") << cases[i].Url;
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(messages_->Count(), std::size(cases));
    EXPECT_FALSE(std::filesystem::exists(workDir_ / "SP8.ini"));
}

TEST_F(NewsThreadWinTest, AStalledServerFailsTheJobAtItsLimitsAndLeavesNoFile) {
    Start(Url("/stall"));
    EXPECT_TRUE(messages_->WaitFor(1).Failed);
    // The system's download, given up at the deadline, ends once the server
    // answers after all, and removes its file.
    stallEnds = true;
    server_.Stop();
    EXPECT_TRUE(e2e::WaitUntil([&] { return std::filesystem::is_empty(workDir_); }, 60s))
        << "a download left a file behind";
}

TEST_F(NewsThreadWinTest, EachClientKeepsItsCookiesSendsTheFixedHeadersAndFollowsNoRedirect) {
    HttpClient first(limits_);
    HttpClient second(limits_);
    EXPECT_EQ(first.Get(Url("/set-cookie")), "set");
    EXPECT_EQ(first.Get(Url("/echo")),
              "visit=42|text/html, text/xml,*/*,*|Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(second.Get(Url("/echo")).substr(0, 1), "|");
    EXPECT_THROW(first.Get(Url("/moved")), std::runtime_error);
    EXPECT_THROW(first.Get(Url("/missing")), std::runtime_error);
    EXPECT_THROW(first.Get("http://user:secret@127.0.0.1:" + std::to_string(port_) + "/ok"),
                 std::runtime_error);
}

} // namespace
} // namespace lumbrant

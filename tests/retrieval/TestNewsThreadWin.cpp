// The fetch job on Windows: WinHTTP first, the system's URL download second,
// against the news service's loopback server.

#include "newsdesk/LoopbackServerWin.h"
#include "retrieval/NewsThread.h"
#include "support/Polling.h"
#include "support/ProcessThreads.h"
#include "support/RecordingPort.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <windows.h>
#include <wininet.h>

namespace lumbrant {
namespace {

using namespace std::chrono_literals;
using newsdesk::HttpConnection;
using newsdesk::HttpReply;
using newsdesk::HttpRequest;

using testing::RecordingPort;

// Set when a test ends, so that a stalled answer lets the server stop.
std::atomic<bool> stallEnds{false};
// Requests that reached the address behind a redirect to a user and password.
std::atomic<int> secretAsked{0};

HttpReply Redirect(const std::string& location) {
    return {302, {{"Location", location}}, "moved", {}};
}

// Set once the job has answered: a server that held its connection silent
// lets go. Wine's URL download has no receive time-out of its own (Windows'
// gives up after 30 s), so its worker would wait on such a server for ever.
std::atomic<bool> letGo{false};

// Holds the connection open, sending nothing, until the client goes.
void Linger(HttpConnection& connection) {
    while (!stallEnds && !letGo && !connection.Gone()) {
        std::this_thread::sleep_for(50ms);
    }
}

HttpReply Misbehave(const std::string& path) {
    if (path == "/endless") {
        return {200, {}, {}, [](HttpConnection& connection) {
                    const std::string chunk(64 * 1024, 'x');
                    bool open = connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                    while (open && !stallEnds) {
                        open = connection.Send(chunk);
                    }
                }};
    }
    if (path == "/head-only") {
        return {200, {}, {}, [](HttpConnection& connection) {
                    if (connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n")) {
                        Linger(connection);
                    }
                }};
    }
    return {200, {}, {}, Linger};
}

HttpReply Serve(const HttpRequest& request) {
    const std::string port = request.Header("Host").substr(request.Header("Host").find(':') + 1);
    if (request.Path == "/to-credentials") {
        return Redirect("http://user:password@127.0.0.1:" + port + "/secret");
    }
    if (request.Path == "/secret") {
        ++secretAsked;
        return {401, {{"WWW-Authenticate", "Basic realm=\"news\""}}, "who?", {}};
    }
    if (request.Path == "/to-file") {
        return Redirect("file:///C:/windows/win.ini");
    }
    if (request.Path == "/to-ftp") {
        return Redirect("ftp://127.0.0.1:" + port + "/target");
    }
    if (request.Path == "/endless" || request.Path == "/head-only" || request.Path == "/silent") {
        return Misbehave(request.Path);
    }
    if (request.Path == "/stall") {
        for (int waited = 0; waited < 600 && !stallEnds; ++waited) {
            std::this_thread::sleep_for(100ms);
        }
        return {200, {}, "late", {}};
    }
    if (request.Path == "/ok") {
        return {200, {}, std::string("a\0b\r\nc\xff", 7), {}};
    }
    if (request.Path == "/moved") {
        return Redirect("/target");
    }
    if (request.Path == "/target") {
        return {200, {}, "one\ntwo\rthree", {}};
    }
    if (request.Path == "/set-cookie") {
        return {200, {{"Set-Cookie", "visit=42; Path=/"}}, "set", {}};
    }
    if (request.Path == "/echo") {
        return {200,
                {},
                request.Header("Cookie") + "|" + request.Header("Accept") + "|" +
                    request.Header("User-Agent"),
                {}};
    }
    return {404, {}, "not here", {}};
}

// True when the system's URL cache holds an entry for url.
bool Cached(const std::string& url) {
    DWORD size = 0;
    return GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size) ||
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

class NewsThreadWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        stallEnds = false;
        letGo = false;
        secretAsked = 0;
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
        job->JobMode = kArticleJob;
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
        EXPECT_EQ(result.CategoryCode, "SP") << cases[i].Url;
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(messages_->Count(), std::size(cases));
    EXPECT_FALSE(std::filesystem::exists(workDir_ / "SP8.ini"));
}

// A feed edition's feeds whose servers say nothing: after a stop no feed is
// tried again by the fallback and none is started. Windows ends the waiting
// requests when their handles are closed; Wine lets them wait out their
// stall limit, so the bound is one stall, where the limits would take four.
TEST_F(NewsThreadWinTest, AStopGivesUpTheFeedsOnTheirWay) {
    const FetchLimits patient{2, 5, 1024 * 1024, 60};
    auto job = std::make_shared<TNewsThread>(messages_, patient);
    job->JobMode = kFeedsJob;
    for (const char* code : {"TO", "WO", "LO", "BU", "SC"}) {
        job->JobFeeds.push_back({code, Url("/silent")});
    }
    for (auto& client : job->JobFeedClients) {
        client = std::make_shared<HttpClient>(patient);
    }
    job->JobWorkDir = workDir_.string();
    const auto started = std::chrono::steady_clock::now();
    job->Start();
    std::this_thread::sleep_for(500ms);
    job->Terminate();
    const JobResult stopped = messages_->WaitFor(1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 9s) << "the limits would take 20 s";
    ASSERT_TRUE(stopped.Feeds);
    ASSERT_EQ(stopped.Feeds->size(), 5u);
    for (const FeedPage& feed : *stopped.Feeds) {
        EXPECT_TRUE(feed.Failed);
        EXPECT_EQ(feed.Reason, "the run was stopped before it arrived");
    }
    letGo = true;
    EXPECT_TRUE(std::filesystem::is_empty(workDir_)) << "a fallback's file was left";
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

// However the fallback's server misbehaves, the job fails, the address is
// never asked with a user and password, and the download leaves nothing
// behind: no file, no entry in the system's URL cache, no thread.
TEST_F(NewsThreadWinTest, EveryDownloadEndsAndNoRedirectLeadsAnywhereUnchecked) {
    struct Case {
        const char* What;
        std::string Path;
        // Further addresses that the cache must not hold afterwards.
        std::vector<std::string> Behind;
        bool Failed;
        std::string Page;
    };
    const std::string host = "127.0.0.1:" + std::to_string(port_);
    const Case cases[] = {
        {"a redirect to a user and password",
         "/to-credentials",
         {"http://user:password@" + host + "/secret", Url("/secret")},
         true,
         ""},
        {"a redirect to a local file", "/to-file", {"file:///C:/windows/win.ini"}, true, ""},
        {"a redirect to ftp", "/to-ftp", {"ftp://" + host + "/target"}, true, ""},
        {"a plain redirect", "/moved", {Url("/target")}, false, "one\r\ntwo\r\nthree\r\n"},
        {"a body without end", "/endless", {}, true, ""},
        {"a head and then nothing", "/head-only", {}, true, ""},
        {"nothing at all", "/silent", {}, true, ""},
    };
    // The system starts some threads of its own at its first download.
    Start(Url("/ok"));
    messages_->WaitFor(1);
    ASSERT_TRUE(e2e::WaitUntil([&] { return std::filesystem::is_empty(workDir_); }, 60s));
    const std::size_t threads = testing::SettledThreadCount(10s);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Start(Url(c.Path));
        const JobResult result = messages_->WaitFor(i + 2);
        EXPECT_EQ(result.Failed, c.Failed) << c.What;
        EXPECT_EQ(result.Page, c.Page) << c.What;
        letGo = true;
        // The system's idle workers take a while to wind down.
        EXPECT_TRUE(e2e::WaitUntil([&] { return testing::ProcessThreadCount() <= threads; }, 120s))
            << c.What << ": " << testing::ProcessThreadCount() << " threads, " << threads
            << " before";
        EXPECT_TRUE(e2e::WaitUntil([&] { return std::filesystem::is_empty(workDir_); }, 60s))
            << c.What << ": a file stayed in the work folder";
        EXPECT_FALSE(Cached(Url(c.Path))) << c.What;
        for (const std::string& behind : c.Behind) {
            EXPECT_FALSE(Cached(behind)) << c.What << ": " << behind;
        }
        letGo = false;
    }
    EXPECT_EQ(secretAsked, 0) << "an address with a user and password was asked";
}

TEST_F(NewsThreadWinTest, EachClientKeepsItsCookiesSendsTheFixedHeadersAndFollowsNoRedirect) {
    HttpClient first(limits_);
    HttpClient second(limits_);
    EXPECT_EQ(first.Get(Url("/set-cookie")), "set");
    EXPECT_EQ(first.Get(Url("/echo")),
              "visit=42|text/html, text/xml,*/*,*|Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(second.Get(Url("/echo")).substr(0, 1), "|");
    EXPECT_THROW(first.Get(Url("/moved")), std::runtime_error);
}

} // namespace
} // namespace lumbrant

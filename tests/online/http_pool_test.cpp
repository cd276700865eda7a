// The scripts' polled request pool: entering at the end of the frame, one retry, the callbacks of each
// outcome and the task leaving the pool the frame after.
#include <gtest/gtest.h>

#include "framework/net/WebRequestTask.h"
#include "OnlineFixture.h"

using namespace lexora;
using lexora::Vexo::GameContent;
using lexora::Vexo::Net::WebRequestTask;
using lexora::testing::LoopbackHttpServer;

namespace {

class HttpPoolTest : public lexora::testing::OnlineTest {
protected:
    struct Calls {
        int complete = 0, download = 0, error = 0;
        int64_t code = 0;
        std::string text;
    };
    std::shared_ptr<WebRequestTask> Task(const std::string& url, Calls& calls, bool post = false) {
        auto task = post ? WebRequestTask::Post(url) : WebRequestTask::Get(url);
        task->onComplete = [&calls](int64_t code, const std::string& data) {
            ++calls.complete;
            calls.code = code;
            calls.text = data;
        };
        task->onDownload = [&calls](int64_t, const std::vector<uint8_t>&) { ++calls.download; };
        task->onNetworkError = [&calls](int64_t code, const std::string& error) {
            ++calls.error;
            calls.code = code;
            calls.text = error;
        };
        return task;
    }
};

TEST_F(HttpPoolTest, AFailedFirstAttemptIsRetriedOnceAndTheTaskLeavesTheFrameAfterItsCallbacks) {
    LoopbackHttpServer server({{503, "busy"}, {200, "fine"}, {500, "a"}, {500, "b"}});
    auto& pool = GameContent::Instance()->httpPool();
    Calls retried, failed;
    auto first = Task(server.Url("/lua/a"), retried, true);
    first->SetPostData({'a', 'b', 'c', 'd'}, 3);
    first->SetHeader("X-Lua", "1");
    first->SetHeader("X-Lua", "2");  // refused
    EXPECT_EQ(first->GetProgress(), 0.0f);
    pool.Send(first);
    EXPECT_TRUE(pool.Tasks().empty());  // entered at the end of the frame
    Frames(1);
    EXPECT_EQ(pool.Tasks().size(), 1u);
    size_t listedAtCallback = 0;
    auto complete = first->onComplete;
    first->onComplete = [&, complete](int64_t code, const std::string& data) {
        listedAtCallback = pool.Tasks().size();
        complete(code, data);
    };
    ASSERT_TRUE(RunUntil([&] { return first->IsDone; }));
    EXPECT_EQ(retried.complete, 1);
    EXPECT_EQ(retried.download, 1);
    EXPECT_EQ(retried.error, 0);
    EXPECT_EQ(retried.code, 200);
    EXPECT_EQ(retried.text, "fine");
    EXPECT_EQ(first->GetProgress(), 1.0f);
    EXPECT_EQ(listedAtCallback, 1u);  // it leaves on a later frame
    Frames(1);
    EXPECT_TRUE(pool.Tasks().empty());

    auto second = Task(server.Url("/lua/b"), failed);
    EXPECT_EQ(second->id, first->id + 1);
    pool.Send(second);
    ASSERT_TRUE(RunUntil([&] { return second->IsDone; }));
    EXPECT_EQ(failed.error, 1);
    EXPECT_EQ(failed.complete + failed.download, 0);
    EXPECT_EQ(failed.code, 500);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "abc");
    EXPECT_EQ(requests[0].Header("x-lua"), "1");
    EXPECT_EQ(requests[1].body, "abc");  // the retry sends the same
    EXPECT_EQ(requests[2].method, "GET");
}

TEST_F(HttpPoolTest, ATaskSentWhileLosingFocusNeverCallsBack) {
    LoopbackHttpServer server({{200, "unseen"}});
    auto& pool = GameContent::Instance()->httpPool();
    Calls calls;
    auto task = Task(server.Url("/lua/c"), calls);
    pool.SendWhileLosingFocus(task);
    ASSERT_TRUE(RunUntil([&] { return server.Answered() == 1; }));
    // The reply reaches the main thread some frames later, however loaded the machine: the task
    // leaves the pool then, without a callback.
    EXPECT_TRUE(RunUntil([&] { return pool.Tasks().empty(); }));
    Frames(5);
    EXPECT_EQ(calls.complete + calls.download + calls.error, 0);
}

}  // namespace

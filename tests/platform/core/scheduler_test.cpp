/*
 * Drives delayed calls and stepped routines through a test world and checks when each one runs and
 * what ends it. Counter is the host component: Invoke reaches its methods by name, and its tick
 * count and recorded frame numbers show when a call arrived. Routines count their steps in a local
 * int of the test. A test starts some work, moves the world on with Frames or Advance, and then
 * reads the counts, so a start-up step must be counted apart from those the frames add.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace {

class Counter : public vt::Component {
    VT_TYPE(Counter, vt::Component)

public:
    int ticks = 0;
    std::vector<uint64_t> frames;
    void Tick() {
        ++ticks;
        frames.push_back(GetWorld().FrameCount());
    }
    // Periodic behaviour as a chain: each call schedules the next while it is wanted.
    bool keepGoing = true;
    void Chain() {
        Tick();
        if (keepGoing) Invoke("Chain", 0.5f);
    }
};

// Invoke looks a method up by its registered name, so only the methods listed here can be
// scheduled on a Counter.
VT_REFLECT(Counter) {
    type.Method("Tick", &Counter::Tick).Method("Chain", &Counter::Chain);
}

// Counts its steps; waits `wait` seconds between them.
std::unique_ptr<vt::Routine> Stepper(int& steps, double wait) {
    // `steps` is held by reference, so the caller's int must outlive the last step, while `wait`
    // is copied into the routine.
    return vt::MakeRoutine([&steps, wait](vt::RoutineContext&) {
        ++steps;
        return wait > 0 ? vt::RoutineStep::Wait(wait) : vt::RoutineStep::NextFrame();
    });
}

TEST(Scheduler, ZeroDelayCallWaitsForTheNextFrame) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    w.Frames(1);
    c.Invoke("Tick", 0);
    EXPECT_EQ(c.ticks, 0);
    uint64_t scheduledIn = w->FrameCount();
    w.Frames(1);
    ASSERT_EQ(c.ticks, 1);
    // The frame number is compared as well as the count, which pins the call to the very next
    // frame.
    EXPECT_EQ(c.frames[0], scheduledIn + 1);
}

TEST(Scheduler, DelayedCallRunsAtItsGameTime) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    c.Invoke("Tick", 0.5f);
    w.Frames(29);  // 0.483 s
    EXPECT_EQ(c.ticks, 0);
    w.Frames(1);  // 0.5 s
    EXPECT_EQ(c.ticks, 1);
}

TEST(Scheduler, ChainEndsWhenStateChangesAndCancelByName) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    // The direct call ticks at time 0 and queues the next for 0.5. Advancing 1.01 instead of 1.0
    // leaves a margin, so rounding in the summed frame times cannot push the third tick out.
    c.Chain();
    w.Advance(1.01);
    EXPECT_EQ(c.ticks, 3);  // at 0, 0.5, 1.0
    // Clearing the flag does not cancel the call already queued for 1.5. That one still ticks,
    // making 4, then finds the flag down and schedules nothing more.
    c.keepGoing = false;
    w.Advance(1.0);
    EXPECT_EQ(c.ticks, 4);
    c.Invoke("Tick", 1);
    EXPECT_TRUE(c.IsInvoking("Tick"));
    c.CancelInvoke("Tick");
    EXPECT_FALSE(c.IsInvoking("Tick"));
    w.Advance(2);
    EXPECT_EQ(c.ticks, 4);
}

TEST(Scheduler, DelayedCallsAreDroppedWithTheirComponent) {
    test::TestWorld w;
    auto& go = w.Create();
    auto& c = go.AddComponent<Counter>();
    c.Invoke("Tick", 0.1f);
    w->Destroy(c);
    // No frame runs between Destroy and this check, so the pending call has to be dropped by
    // Destroy itself and not by a later sweep.
    EXPECT_EQ(w->GetScheduler().PendingCalls(), 0u);
    w.Advance(0.5);  // would crash or tick a dead component if the call survived
}

TEST(Scheduler, DelayedCallsContinueWhileInactive) {
    test::TestWorld w;
    auto& go = w.Create();
    auto& c = go.AddComponent<Counter>();
    c.Invoke("Tick", 0.1f);
    // Deactivating the object leaves delayed calls queued, unlike routines, which it drops. The
    // call due at 0.1 s therefore still ticks within the 0.2 s.
    go.SetActive(false);
    w.Advance(0.2);
    EXPECT_EQ(c.ticks, 1);
}

TEST(Scheduler, UnknownMethodIsLoggedNotCalled) {
    test::TestWorld w;
    test::LogCapture log;
    auto& c = w.Create().AddComponent<Counter>();
    c.Invoke("NoSuchMethod", 0);
    EXPECT_EQ(log.Count("NoSuchMethod"), 1u);
    // The bad name is rejected when Invoke is called, so nothing is left in the queue to fail on a
    // later frame.
    EXPECT_EQ(w->GetScheduler().PendingCalls(), 0u);
}

TEST(Scheduler, RoutineFirstStepRunsInsideStartThenOncePerFrame) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    int steps = 0;
    c.StartRoutine(Stepper(steps, 0));
    // StartRoutine runs one step before it returns, and each of the three frames adds one: 1 + 3 =
    // 4.
    EXPECT_EQ(steps, 1);
    w.Frames(3);
    EXPECT_EQ(steps, 4);
}

TEST(Scheduler, RoutineWaitOfZeroStillWaitsAFrame) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    int steps = 0;
    w.Frames(1);
    c.StartRoutine(vt::MakeRoutine([&](vt::RoutineContext&) {
        ++steps;
        // Only the first step asks for a zero wait. If that counted as already over, the second
        // step would run inside StartRoutine and the count would be 2 before any frame.
        return steps == 1 ? vt::RoutineStep::Wait(0) : vt::RoutineStep::End();
    }));
    EXPECT_EQ(steps, 1);
    w.Frames(1);
    EXPECT_EQ(steps, 2);
}

TEST(Scheduler, RoutineWaitsGameSeconds) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    int steps = 0;
    c.StartRoutine(Stepper(steps, 0.5));
    w.Advance(0.45);
    EXPECT_EQ(steps, 1);
    // The total is now 0.55 s, past the wait of 0.5 but well short of a second one, so exactly one
    // more step is due.
    w.Advance(0.1);
    EXPECT_EQ(steps, 2);
}

TEST(Scheduler, RoutinesStopWithTheirHostAndByHandle) {
    test::TestWorld w;
    auto& go = w.Create();
    auto& c = go.AddComponent<Counter>();
    int a = 0, b = 0;
    vt::RoutineHandle ha = c.StartRoutine(Stepper(a, 0));
    c.StartRoutine(Stepper(b, 0));
    w.Frames(1);
    c.StopRoutine(ha);
    // The handle reads empty as soon as the routine is stopped, without a frame in between.
    EXPECT_FALSE(ha);
    w.Frames(1);
    // `a` has its starting step and one frame, `b` the same and one frame more, which shows that
    // stopping by handle leaves the host's other routine running.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    go.SetActive(false);  // deactivating the host drops its routines for good
    go.SetActive(true);
    w.Frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(w->GetScheduler().RunningRoutines(), 0u);
}

TEST(Scheduler, RoutineStopsWhenHostDestroyed) {
    test::TestWorld w;
    auto& go = w.Create();
    auto& c = go.AddComponent<Counter>();
    int steps = 0;
    c.StartRoutine(Stepper(steps, 0));
    w->Destroy(go);
    w.Frames(2);
    EXPECT_EQ(steps, 1);
}

TEST(Scheduler, StoppedSlotIsNotSteppedTwiceWhenReused) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    int first = 0, second = 0;
    vt::RoutineHandle h = c.StartRoutine(Stepper(first, 0));
    c.StopRoutine(h);
    c.StartRoutine(Stepper(second, 0));
    w.Frames(2);
    // One step at the start and one in each of two frames make 3. If the stopped routine left an
    // entry behind that now led to the second one, the count would be higher.
    EXPECT_EQ(second, 3);
    EXPECT_EQ(first, 1);
}

// A routine that stops itself, by handle or by switching its host off, finishes its step on live state.
TEST(Scheduler, RoutineStoppedInsideItsOwnStepIsFreedAfterTheStep) {
    enum class How { Handle, AllOfHost, DeactivateHost };
    for (How how : {How::Handle, How::AllOfHost, How::DeactivateHost}) {
        for (bool inFirstStep : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "how " << static_cast<int>(how) << " first step " << inFirstStep);
            test::TestWorld w;
            auto& c = w.Create().AddComponent<Counter>();
            // The routine's lambda keeps a copy of this token. Once the test resets its own, that
            // copy is the last owner, so `watch` expires exactly when the routine object is
            // destroyed.
            auto token = std::make_shared<int>(0);
            std::weak_ptr<int> watch = token;
            vt::RoutineHandle h;
            int steps = 0;
            bool freedMidStep = false;
            h = c.StartRoutine(vt::MakeRoutine([&, token](vt::RoutineContext&) {
                if (++steps == (inFirstStep ? 1 : 2)) {
                    // `h` is assigned only after StartRoutine returns, so during the first step it
                    // is still empty and the guard skips the stop.
                    if (how == How::Handle && h) c.StopRoutine(h);
                    if (how == How::AllOfHost) c.StopAllRoutines();
                    if (how == How::DeactivateHost) c.GetGameObject().SetActive(false);
                    freedMidStep = watch.expired();
                }
                return vt::RoutineStep::NextFrame();
            }));
            token.reset();
            w.Frames(3);
            EXPECT_FALSE(freedMidStep);
            // A handle is not known inside the first step, so that case keeps running.
            const bool stops = !(how == How::Handle && inFirstStep);
            // A stopped routine ends with the step that stopped it, 1 or 2. The one that could not
            // stop itself has its first step plus three frames, 4.
            EXPECT_EQ(steps, stops ? (inFirstStep ? 1 : 2) : 4);
            EXPECT_EQ(watch.expired(), stops);
            EXPECT_EQ(w->GetScheduler().RunningRoutines(), stops ? 0u : 1u);
        }
    }
}

}  // namespace

namespace {

TEST(Scheduler, RoutineIsNotStartedOnAnInactiveHost) {
    test::TestWorld w;
    test::LogCapture log;
    auto& go = w.Create();
    auto& c = go.AddComponent<Counter>();
    go.SetActive(false);
    int steps = 0;
    vt::RoutineHandle h = c.StartRoutine(Stepper(steps, 0));
    EXPECT_FALSE(h);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(log.Count("is inactive"), 1u);
    // The refused start is not remembered: switching the host on again does not begin the routine,
    // so the caller has to start it anew.
    go.SetActive(true);
    w.Frames(2);
    EXPECT_EQ(steps, 0);
}

// A routine with some state of its own, as the game's tweens have: it lasts `frames` frames.
class Lasting final : public vt::Routine {
public:
    explicit Lasting(int frames) : left_(frames) {}
    vt::RoutineStep Step(vt::RoutineContext&) override {
        payload_[static_cast<size_t>(left_) % payload_.size()] = 1;
        // The first step runs inside StartRoutine and counts toward the length. Lasting(1) ends
        // there without seeing a frame, while Lasting(3) takes that step and one in each of the
        // next two frames.
        return --left_ > 0 ? vt::RoutineStep::NextFrame() : vt::RoutineStep::End();
    }

private:
    int left_;
    std::array<char, 300> payload_{};
};

// Screens start routines by the hundred; once the first few have come and gone their memory is reused.
TEST(Scheduler, ASteadyStreamOfRoutinesAllocatesNothingOnceWarm) {
    test::TestWorld w;
    auto& c = w.Create().AddComponent<Counter>();
    const auto frame = [&] {
        for (int i = 0; i < 10; ++i) {
            // Three-step routines from one round are still alive when the next round starts, so up
            // to 20 of them exist at once, while the one-step ones come and go between them. Reuse
            // is thus tested with mixed lifetimes.
            c.StartRoutine(std::make_unique<Lasting>(3));
            c.StartRoutine(std::make_unique<Lasting>(1));
        }
        w.Frames(1);
    };
    for (int i = 0; i < 30; ++i) frame();
    // Created after the 30 warm-up rounds so that first-time growth is not counted. From here a
    // single allocation in 120 rounds fails the test.
    test::AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace

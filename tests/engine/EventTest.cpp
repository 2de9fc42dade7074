/*
 * Checks an event that calls member functions of its subscribers: the order of calls, removal,
 * changes made during a raise, and virtual handlers. Listeners write their name, handler and
 * argument into one record, so the expected lists show both who was called and when. A
 * subscription is identified by the pair of receiver and handler, and equal pairs may be present
 * more than once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

using Record = std::vector<std::string>;

struct Listener {
    Record* Calls;
    std::string Name;

    void OnValue(int value) { Calls->push_back(Name + ".OnValue " + std::to_string(value)); }
    void OnOther(int value) { Calls->push_back(Name + ".OnOther " + std::to_string(value)); }
};

class EngineEvent : public ::testing::Test {
protected:
    Record calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    engine::Event<int> event;

    // Clears the record before raising and returns a copy, so each result holds the calls of that
    // raise alone.
    Record Raise(int value) {
        calls.clear();
        event.Raise(value);
        return calls;
    }
};

TEST_F(EngineEvent, RaiseCallsEverySubscriptionInOrderWithTheArgument) {
    // Raising with no subscribers is allowed and does nothing.
    EXPECT_TRUE(Raise(1).empty());
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(b, &Listener::OnValue);
    event.Subscribe(a, &Listener::OnOther);
    // The same pair as before is kept as a second subscription, so b is called twice, each time at
    // its own place in the order.
    event.Subscribe(b, &Listener::OnValue);
    EXPECT_EQ(Raise(7), (Record{"a.OnValue 7", "b.OnValue 7", "a.OnOther 7", "b.OnValue 7"}));
}

// Every case starts from a.OnValue, b.OnValue, a.OnOther, a.OnValue. Removing a.OnValue takes the
// fourth and leaves the first; an absent pair leaves all four.
TEST_F(EngineEvent, UnsubscribeRemovesOnlyTheLastEqualPair) {
    struct Case {
        const char* Name;
        Listener* Receiver;
        void (Listener::*Handler)(int);
        Record Remaining;
    };
    const Case cases[] = {
        {"last of two equal pairs",
         &a,
         &Listener::OnValue,
         {"a.OnValue 1", "b.OnValue 1", "a.OnOther 1"}},
        {"same receiver, other handler",
         &a,
         &Listener::OnOther,
         {"a.OnValue 1", "b.OnValue 1", "a.OnValue 1"}},
        {"same handler, other receiver",
         &b,
         &Listener::OnValue,
         {"a.OnValue 1", "a.OnOther 1", "a.OnValue 1"}},
        {"absent pair",
         &b,
         &Listener::OnOther,
         {"a.OnValue 1", "b.OnValue 1", "a.OnOther 1", "a.OnValue 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops all subscriptions left by the previous case, so the starting order is the same
        // each time.
        event = {};
        event.Subscribe(a, &Listener::OnValue);
        event.Subscribe(b, &Listener::OnValue);
        event.Subscribe(a, &Listener::OnOther);
        event.Subscribe(a, &Listener::OnValue);
        event.Unsubscribe(*c.Receiver, c.Handler);
        EXPECT_EQ(Raise(1), c.Remaining);
    }
}

// Changes the subscriptions of the event it listens to, from inside a raise.
struct Meddler {
    engine::Event<int>* Target;
    Listener* Other;

    void AddOther(int) { Target->Subscribe(*Other, &Listener::OnValue); }
    void RemoveOther(int) { Target->Unsubscribe(*Other, &Listener::OnValue); }
};

TEST_F(EngineEvent, ChangesDuringARaiseApplyFromTheNextRaise) {
    Meddler meddler{&event, &b};

    event.Subscribe(meddler, &Meddler::AddOther);
    EXPECT_TRUE(Raise(1).empty());
    // The first raise added b but did not call it. This one calls b once, although the meddler
    // adds it again meanwhile: that second subscription would count only from a third raise.
    EXPECT_EQ(Raise(2), (Record{"b.OnValue 2"}));

    event = {};
    // The meddler stands before b and removes it while b is still waiting for its turn. b is
    // called in this raise all the same and is missing from the next.
    event.Subscribe(meddler, &Meddler::RemoveOther);
    event.Subscribe(b, &Listener::OnValue);
    EXPECT_EQ(Raise(1), (Record{"b.OnValue 1"}));
    EXPECT_TRUE(Raise(2).empty());
}

struct Announcer {
    virtual ~Announcer() = default;
    virtual void OnRaised() { Calls.push_back("base"); }
    Record Calls;
};

struct LoudAnnouncer : Announcer {
    void OnRaised() override { Calls.push_back("override"); }
};

// The handler is named through the base class while the receiver is the derived object. Calling
// through a pointer to a virtual member uses the object's real type, so "override" is recorded,
// not "base".
TEST(EngineEventDispatch, VirtualHandlerThroughTheBaseMemberDispatchesToTheOverride) {
    LoudAnnouncer receiver;
    engine::Event<> event;
    event.Subscribe(receiver, &Announcer::OnRaised);
    event.Raise();
    EXPECT_EQ(receiver.Calls, (Record{"override"}));

    // The same receiver and base-class handler must match what was subscribed, or the count would
    // stay at 1.
    event.Unsubscribe(receiver, &Announcer::OnRaised);
    EXPECT_EQ(event.SubscriptionCount(), 0u);
}

}  // namespace

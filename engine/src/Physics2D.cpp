#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Check.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smallest half extent or radius handed to Box2D: a shape without area gives its body NaN mass.
constexpr float kMinExtent = 0.001f;
constexpr float kDensity = 1.0f;

float ToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float ToDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = ToRadians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// An object's pose in the plane, as its transform reports it in world space.
struct Pose {
    float X = 0.0f;
    float Y = 0.0f;
    float Degrees = 0.0f;

    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose PoseOf(const Transform& transform) {
    const Vector3 position = transform.Position();
    return {position.x, position.y, transform.Rotation()};
}

// Lengths of the transform's unit axes in world space: its world scale, without signs.
Vector2 WorldScale(const Transform& transform) {
    const Vector3 origin = transform.Position();
    const Vector3 x = transform.TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
    const Vector3 y = transform.TransformPoint({0.0f, 1.0f, 0.0f}) - origin;
    return {std::hypot(x.x, x.y), std::hypot(y.x, y.y)};
}

// A local-space point relative to the object's position, in the frame of a body at its pose.
b2Vec2 BodyPoint(const Transform& transform, Vector2 local) {
    const Vector3 world = transform.TransformPoint({local.x, local.y, 0.0f}) - transform.Position();
    const Vector2 unrotated = Rotate(world.XY(), -transform.Rotation());
    return {unrotated.x, unrotated.y};
}

Component* OwnerOf(b2Body& body) {
    return reinterpret_cast<Component*>(body.GetUserData().pointer);
}

}  // namespace

struct Physics2D::State {
    // A component that takes a report, and the other side's collider.
    using Receiver = std::pair<Component*, Collider2D*>;

    // A Box2D body and the object it follows: Owner is the Rigidbody2D, or the collider that
    // has a static body of its own.
    struct Host {
        Component* Owner = nullptr;
        b2Body* Body = nullptr;
        Pose Synced;                 // the object's pose when last pushed or pulled
        std::uint64_t SyncedAt = 0;  // the world's transform change count then
        b2Vec2 BodyPosition;
        float BodyAngle = 0.0f;
    };

    // Two overlapping colliders on different objects, at least one a trigger. Ordered by the
    // colliders' creation, so that reports come in the same order on every run.
    struct Overlap {
        std::uint64_t FirstId = 0;
        std::uint64_t SecondId = 0;
        Collider2D* First = nullptr;
        Collider2D* Second = nullptr;

        bool Involves(const Collider2D& collider) const {
            return First == &collider || Second == &collider;
        }
        friend bool operator<(const Overlap& a, const Overlap& b) {
            return std::tie(a.FirstId, a.SecondId) < std::tie(b.FirstId, b.SecondId);
        }
        friend bool operator==(const Overlap& a, const Overlap& b) {
            return a.FirstId == b.FirstId && a.SecondId == b.SecondId;
        }
    };

    // What the trigger search last saw of a collider: its body's pose, its shape's box there,
    // and the search that first saw it there; and, for this search, its object and whether it
    // takes part.
    struct Seen {
        b2Transform Pose;
        b2AABB Bounds;
        std::uint64_t MovedAt = 0;
        const GameObject* Object = nullptr;
        bool Active = false;
    };

    // An exact test of a trigger's shape against another's, and the search that made it: a
    // shape keeps its geometry for life, so the answer holds while neither body has moved.
    struct PairTest {
        std::uint64_t TestedAt = 0;
        bool Overlapping = false;
    };

    // A trigger report: the hook, and its bit so that components that leave it empty are skipped.
    struct TriggerHook {
        void (Component::*Call)(Collider2D&);
        Component::Hook Bit;
    };
    static constexpr TriggerHook kBegin{&Component::OnTriggerBegin, Component::kTriggerBegin};
    static constexpr TriggerHook kStay{&Component::OnTriggerStay, Component::kTriggerStay};
    static constexpr TriggerHook kEnd{&Component::OnTriggerEnd, Component::kTriggerEnd};

    explicit State(const World& world) : Owner(world) {}

    const World& Owner;
    b2World Physics{b2Vec2(0.0f, -9.81f)};
    double Accumulated = 0.0;
    long long Steps = 0;
    std::vector<Rigidbody2D*> Rigidbodies;  // joined, in joining order
    std::vector<Collider2D*> Colliders;     // joined, in joining order
    std::vector<Host> Hosts;                // one per Box2D body, in creation order
    std::vector<b2Fixture*> DoomedFixtures;
    std::vector<b2Body*> DoomedBodies;
    bool Restructured = false;  // something joined or lost its host since the last step
    bool Reporting = true;      // false while the world is torn down
    // The world's transform change count when every host's pose was last synced: while it
    // stands, nothing was moved, by code or by a pulled body.
    std::uint64_t SyncedChanges = 0;
    bool PosesSynced = false;
    // Something that decides overlaps (a shape, pose or trigger flag) changed in this step.
    bool Changed = false;
    std::vector<Overlap> Overlaps;  // as of the last step, sorted
    // Who takes the stay reports of each overlap in Overlaps, whatever their state: listed again
    // when the overlaps or the world's components change, so that a step in a settled scene
    // neither walks both objects' components nor sorts them.
    std::vector<std::vector<Receiver>> StayReceivers;
    std::uint64_t StayReceiversListedAt = 0;  // the world's component changes; 0: not listed

    // Scratch lists kept between steps, so that a step in a settled scene allocates nothing.
    std::vector<Overlap> Previous;
    std::vector<Overlap> Current;
    std::vector<Receiver> Listed;
    std::vector<Receiver> Receivers;
    // The trigger search's memory, by place in Colliders, while that list stands: what it saw of
    // each collider, and per trigger its tests against every collider.
    bool CollidersSeen = false;
    std::uint64_t Searches = 0;
    std::vector<Seen> SeenColliders;
    std::vector<std::vector<PairTest>> PairTests;

    // One fixed step, in the order of the frame contract. In a settled scene (nothing moved by
    // code or by the simulation, nothing joined or left) the overlaps stay as they were.
    void Step() {
        Changed = false;
        ApplyStructure();
        ApplySettings();
        PushMovedTransforms();
        Physics.Step(kFixedStep, kVelocityIterations, kPositionIterations);
        PullMovedBodies();
        ++Steps;
        if (Changed || !OverlapsLast()) {
            ReportTriggers();
        } else {
            ReportStays();
        }
    }

    // Joins and leaves since the last step: Box2D bodies and fixtures change only here.
    void ApplyStructure() {
        if (Restructured || !DoomedFixtures.empty() || !DoomedBodies.empty()) {
            // A freed shape's address may come back for a new one.
            CollidersSeen = false;
            Changed = true;
        }
        DestroyDoomed();
        if (!std::exchange(Restructured, false)) {
            return;
        }
        for (Rigidbody2D* rigidbody : Rigidbodies) {
            if (!rigidbody->_body) {
                CreateBody(*rigidbody);
            }
        }
        for (Collider2D* collider : Colliders) {
            AttachToHost(*collider);
        }
    }

    // Fixtures first: a doomed fixture may sit on a doomed body, which would take it along.
    void DestroyDoomed() {
        for (b2Fixture* fixture : std::exchange(DoomedFixtures, {})) {
            fixture->GetBody()->DestroyFixture(fixture);
        }
        for (b2Body* body : std::exchange(DoomedBodies, {})) {
            Physics.DestroyBody(body);
        }
    }

    void CreateBody(Rigidbody2D& rigidbody) {
        b2BodyDef def = BodyDefAt(rigidbody.GetTransform(), rigidbody);
        def.type = ToBox2D(rigidbody._bodyType);
        def.linearVelocity.Set(rigidbody._velocity.x, rigidbody._velocity.y);
        def.gravityScale = rigidbody._gravityScale;
        def.fixedRotation = rigidbody._freezeRotation;
        rigidbody._body = AddHost(rigidbody, def);
        rigidbody._settingsChanged = false;
        rigidbody._velocityChanged = false;
    }

    b2BodyDef BodyDefAt(const Transform& transform, Component& owner) const {
        const Pose pose = PoseOf(transform);
        b2BodyDef def;
        def.position.Set(pose.X, pose.Y);
        def.angle = ToRadians(pose.Degrees);
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
        return def;
    }

    b2Body* AddHost(Component& owner, const b2BodyDef& def) {
        b2Body* body = Physics.CreateBody(&def);
        Hosts.push_back({&owner, body, PoseOf(owner.GetTransform()), Owner.TransformChanges(),
                         body->GetPosition(), body->GetAngle()});
        return body;
    }

    void EraseHost(const b2Body* body) {
        std::erase_if(Hosts, [body](const Host& host) { return host.Body == body; });
    }

    // Puts the collider's shape on its object's Rigidbody2D, or on a static body of its own.
    void AttachToHost(Collider2D& collider) {
        Rigidbody2D* rigidbody = RigidbodyOf(collider);
        Component* wanted = rigidbody ? static_cast<Component*>(rigidbody) : &collider;
        if (collider._fixture && OwnerOf(*collider._fixture->GetBody()) == wanted) {
            return;
        }
        Detach(collider);
        b2Body* body = rigidbody ? rigidbody->_body : AddOwnBody(collider);
        collider._fixture = CreateFixture(collider, *body);
    }

    // The first Rigidbody2D on the collider's object that has a Box2D body.
    static Rigidbody2D* RigidbodyOf(const Collider2D& collider) {
        for (const auto& component : collider.GetGameObject().Components()) {
            auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get());
            if (rigidbody && rigidbody->_body) {
                return rigidbody;
            }
        }
        return nullptr;
    }

    b2Body* AddOwnBody(Collider2D& collider) {
        b2BodyDef def = BodyDefAt(collider.GetTransform(), collider);
        def.type = b2_staticBody;
        return AddHost(collider, def);
    }

    void Detach(Collider2D& collider) {
        if (!collider._fixture) {
            return;
        }
        b2Body* body = collider._fixture->GetBody();
        if (OwnerOf(*body) == &collider) {
            EraseHost(body);
            Physics.DestroyBody(body);
        } else {
            body->DestroyFixture(collider._fixture);
        }
        collider._fixture = nullptr;
    }

    // Sizes follow the object's world scale at the time the shape is made.
    static b2Fixture* CreateFixture(Collider2D& collider, b2Body& body) {
        const Transform& transform = collider.GetTransform();
        const Vector2 scale = WorldScale(transform);
        const b2Vec2 centre = BodyPoint(transform, collider.Offset);
        b2FixtureDef def;
        def.density = kDensity;
        def.isSensor = collider.IsTrigger;
        def.filter.categoryBits = collider.Layers;
        def.filter.maskBits = collider.CollidesWith;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
            b2PolygonShape shape;
            shape.SetAsBox(std::max(kMinExtent, std::abs(box->Size.x) * scale.x / 2.0f),
                           std::max(kMinExtent, std::abs(box->Size.y) * scale.y / 2.0f), centre,
                           0.0f);
            def.shape = &shape;
            return body.CreateFixture(&def);
        }
        const auto& circle = dynamic_cast<const CircleCollider2D&>(collider);
        b2CircleShape shape;
        shape.m_radius = std::max(kMinExtent, std::abs(circle.Radius) * std::max(scale.x, scale.y));
        shape.m_p = centre;
        def.shape = &shape;
        return body.CreateFixture(&def);
    }

    // Rigidbody settings and trigger flags changed since the last step.
    void ApplySettings() {
        for (Rigidbody2D* rigidbody : Rigidbodies) {
            ApplySettings(*rigidbody);
        }
        for (Collider2D* collider : Colliders) {
            if (collider->_fixture->IsSensor() != collider->IsTrigger) {
                collider->_fixture->SetSensor(collider->IsTrigger);
                Changed = true;
            }
        }
    }

    static void ApplySettings(Rigidbody2D& rigidbody) {
        b2Body& body = *rigidbody._body;
        if (std::exchange(rigidbody._settingsChanged, false)) {
            body.SetType(ToBox2D(rigidbody._bodyType));
            body.SetGravityScale(rigidbody._gravityScale);
            body.SetFixedRotation(rigidbody._freezeRotation);
            body.SetAwake(true);
        }
        if (std::exchange(rigidbody._velocityChanged, false)) {
            body.SetLinearVelocity({rigidbody._velocity.x, rigidbody._velocity.y});
            body.SetAwake(true);
        }
    }

    // Objects whose pose changed since the last sync were moved by code: their bodies follow.
    // No transform changed at all since then: nothing to look at; none of an object's chain
    // changed: its pose stands.
    void PushMovedTransforms() {
        if (PosesSynced && Owner.TransformChanges() == SyncedChanges) {
            return;
        }
        for (Host& host : Hosts) {
            const Transform& transform = host.Owner->GetTransform();
            if (transform.LastChange() <= host.SyncedAt) {
                continue;
            }
            const Pose pose = PoseOf(transform);
            host.SyncedAt = Owner.TransformChanges();
            if (pose == host.Synced) {
                continue;
            }
            host.Body->SetTransform({pose.X, pose.Y}, ToRadians(pose.Degrees));
            WakeWithNeighbours(*host.Body);
            Remember(host, pose);
            Changed = true;
        }
        SyncedChanges = Owner.TransformChanges();
        PosesSynced = true;
    }

    // A moved body and what touches it must be awake, or their contacts would not update.
    static void WakeWithNeighbours(b2Body& body) {
        body.SetAwake(true);
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            edge->other->SetAwake(true);
        }
    }

    void Remember(Host& host, Pose pose) const {
        host.Synced = pose;
        host.SyncedAt = Owner.TransformChanges();
        host.BodyPosition = host.Body->GetPosition();
        host.BodyAngle = host.Body->GetAngle();
    }

    // Moving bodies carry their objects (z stays); a value that did not change is not rewritten.
    // Until a body has moved in this step, the others' objects are still where they were synced.
    void PullMovedBodies() {
        bool pulled = false;
        for (Host& host : Hosts) {
            if (host.Body->GetType() == b2_staticBody) {
                continue;
            }
            const b2Vec2 position = host.Body->GetPosition();
            const float angle = host.Body->GetAngle();
            const bool moved = position != host.BodyPosition || angle != host.BodyAngle;
            if (!moved && !pulled) {
                continue;
            }
            Transform& transform = host.Owner->GetTransform();
            if (position != host.BodyPosition) {
                transform.SetPosition({position.x, position.y, transform.Position().z});
            }
            if (angle != host.BodyAngle) {
                transform.SetRotation(ToDegrees(angle));
            }
            Remember(host, PoseOf(transform));
            pulled = pulled || moved;
        }
        Changed = Changed || pulled;
    }

    // A collider destroyed since the last step leaves the world only at the end of the frame,
    // but its overlaps end now.
    bool OverlapsLast() const {
        return std::all_of(Overlaps.begin(), Overlaps.end(), [](const Overlap& overlap) {
            return overlap.First->IsActiveAndEnabled() && overlap.Second->IsActiveAndEnabled();
        });
    }

    // Every overlap of the last step lasts. A hook that adds a component has it listed before
    // the next overlap's report.
    void ReportStays() {
        Current = Overlaps;
        for (std::size_t i = 0; i < Current.size(); ++i) {
            if (StayReceiversListedAt != Owner.ComponentChanges()) {
                ListStayReceivers();
            }
            Report(StayReceivers[i], kStay);
        }
    }

    void ListStayReceivers() {
        StayReceivers.resize(Current.size());
        for (std::size_t i = 0; i < Current.size(); ++i) {
            ListReceivers(Current[i], kStay, StayReceivers[i]);
        }
        StayReceiversListedAt = Owner.ComponentChanges();
    }

    // Begin for new overlaps, stay for every current one, end for those that stopped.
    // The hooks run over copies: ending a freed collider's overlaps edits Overlaps. When the
    // overlaps are those of the last step (moving shapes that touch what they touched), every
    // report is a stay, and its receivers may be those listed then.
    void ReportTriggers() {
        std::swap(Previous, Overlaps);
        FindOverlaps(Overlaps);
        if (Overlaps == Previous) {
            ReportStays();
            return;
        }
        StayReceiversListedAt = 0;
        Current = Overlaps;
        for (const Overlap& overlap : Current) {
            if (!std::binary_search(Previous.begin(), Previous.end(), overlap)) {
                Report(overlap, kBegin);
            }
            Report(overlap, kStay);
        }
        for (const Overlap& overlap : Previous) {
            if (!std::binary_search(Current.begin(), Current.end(), overlap)) {
                Report(overlap, kEnd);
            }
        }
    }

    // Box2D makes no contacts between two non-dynamic bodies, so triggers test shapes directly:
    // each active trigger against every other active collider, the shapes' boxes first, then an
    // exact test where both bodies' poses are not those of an earlier test.
    void FindOverlaps(std::vector<Overlap>& found) {
        found.clear();
        LookAtColliders();
        const std::size_t count = Colliders.size();
        for (std::size_t t = 0; t < count; ++t) {
            const Seen& trigger = SeenColliders[t];
            if (!trigger.Active || !Colliders[t]->IsTrigger) {
                continue;
            }
            PairTests[t].resize(count);
            for (std::size_t c = 0; c < count; ++c) {
                const Seen& other = SeenColliders[c];
                if (other.Active && other.Object != trigger.Object && Overlapping(t, c)) {
                    found.push_back(MakeOverlap(*Colliders[t], *Colliders[c]));
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }

    // Notes which colliders take part and whose bodies moved since the last search, and the
    // moved shapes' boxes.
    void LookAtColliders() {
        ++Searches;
        const std::size_t count = Colliders.size();
        if (!std::exchange(CollidersSeen, true)) {
            SeenColliders.assign(count, {});
            PairTests.assign(count, {});
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Collider2D& collider = *Colliders[i];
            const b2Fixture& fixture = *collider._fixture;
            const b2Transform& pose = fixture.GetBody()->GetTransform();
            Seen& seen = SeenColliders[i];
            seen.Object = &collider.GetGameObject();
            seen.Active = collider.IsActiveAndEnabled();
            if (seen.MovedAt == 0 || !SamePose(seen.Pose, pose)) {
                seen.Pose = pose;
                fixture.GetShape()->ComputeAABB(&seen.Bounds, pose, 0);
                seen.MovedAt = Searches;
            }
        }
    }

    // Bit for bit: a test at the same poses cannot answer otherwise.
    static bool SamePose(const b2Transform& a, const b2Transform& b) {
        return std::memcmp(&a, &b, sizeof(b2Transform)) == 0;
    }

    // The trigger at place `t` against the collider at place `c`. The shapes' boxes (skin
    // included) rule out most pairs before the costly exact test.
    bool Overlapping(std::size_t t, std::size_t c) {
        PairTest& test = PairTests[t][c];
        const Seen& a = SeenColliders[t];
        const Seen& b = SeenColliders[c];
        if (test.TestedAt < a.MovedAt || test.TestedAt < b.MovedAt) {
            test.TestedAt = Searches;
            test.Overlapping = Near(a.Bounds, b.Bounds) &&
                               b2TestOverlap(Colliders[t]->_fixture->GetShape(), 0,
                                             Colliders[c]->_fixture->GetShape(), 0, a.Pose, b.Pose);
        }
        return test.Overlapping;
    }

    // Boxes closer than a slop apart: the exact test also counts shapes a hair apart as
    // overlapping, so the margin keeps this filter from ever deciding a borderline pair.
    static bool Near(const b2AABB& a, const b2AABB& b) {
        constexpr float kMargin = b2_linearSlop;
        return b.lowerBound.x - a.upperBound.x <= kMargin &&
               a.lowerBound.x - b.upperBound.x <= kMargin &&
               b.lowerBound.y - a.upperBound.y <= kMargin &&
               a.lowerBound.y - b.upperBound.y <= kMargin;
    }

    static Overlap MakeOverlap(Collider2D& a, Collider2D& b) {
        if (b._creationIndex < a._creationIndex) {
            return {b._creationIndex, a._creationIndex, &b, &a};
        }
        return {a._creationIndex, b._creationIndex, &a, &b};
    }

    // Every enabled component on both objects, each given the other side's collider, by
    // execution order then creation order across both objects.
    void Report(const Overlap& overlap, TriggerHook hook) {
        // Taken, not borrowed, so that a report made from inside a hook cannot upset this walk.
        auto listed = std::exchange(Listed, {});
        ListReceivers(overlap, hook, listed);
        Report(listed, hook);
        Listed = std::move(listed);
    }

    // Those of `listed` enabled when the report begins, if still enabled when their turn comes:
    // an earlier receiver may have disabled or destroyed a later one.
    void Report(const std::vector<Receiver>& listed, TriggerHook hook) {
        auto receivers = std::exchange(Receivers, {});
        receivers.clear();
        std::copy_if(listed.begin(), listed.end(), std::back_inserter(receivers),
                     [](const Receiver& receiver) { return receiver.first->IsActiveAndEnabled(); });
        for (const auto& [receiver, other] : receivers) {
            if (receiver->IsActiveAndEnabled()) {
                (receiver->*hook.Call)(*other);
            }
        }
        Receivers = std::move(receivers);
    }

    // The components on both objects that have `hook`, whatever their state, in report order.
    // Keys are unique among created components, the only ones a report can reach.
    static void ListReceivers(const Overlap& overlap, TriggerHook hook,
                              std::vector<Receiver>& listed) {
        listed.clear();
        AddReceivers(*overlap.First, *overlap.Second, hook, listed);
        AddReceivers(*overlap.Second, *overlap.First, hook, listed);
        std::sort(listed.begin(), listed.end(), [](const Receiver& a, const Receiver& b) {
            return std::tie(a.first->_executionOrder, a.first->_creationIndex) <
                   std::tie(b.first->_executionOrder, b.first->_creationIndex);
        });
    }

    static void AddReceivers(const Collider2D& side, Collider2D& other, TriggerHook hook,
                             std::vector<Receiver>& listed) {
        for (const auto& component : side.GetGameObject().Components()) {
            if (component->Runs(hook.Bit)) {
                listed.emplace_back(component.get(), &other);
            }
        }
    }

    void ReportEndsOf(const Collider2D& collider) {
        StayReceiversListedAt = 0;
        std::vector<Overlap> ended;
        std::erase_if(Overlaps, [&](const Overlap& overlap) {
            if (!overlap.Involves(collider)) {
                return false;
            }
            ended.push_back(overlap);
            return true;
        });
        if (!Reporting) {
            return;
        }
        for (const Overlap& overlap : ended) {
            Report(overlap, kEnd);
        }
    }
};

Physics2D::Physics2D(World& world) : _state(std::make_unique<State>(world)) {
}

Physics2D::~Physics2D() = default;

void Physics2D::Simulate(float deltaTime) {
    _state->Accumulated += deltaTime;
    while (_state->Accumulated >= kFixedStep) {
        _state->Accumulated -= kFixedStep;
        _state->Step();
    }
}

Vector2 Physics2D::Gravity() const {
    const b2Vec2 gravity = _state->Physics.GetGravity();
    return {gravity.x, gravity.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    _state->Physics.SetGravity({gravity.x, gravity.y});
}

long long Physics2D::StepCount() const {
    return _state->Steps;
}

void Physics2D::Add(Rigidbody2D& body) {
    _state->Rigidbodies.push_back(&body);
    _state->Restructured = true;
}

void Physics2D::Remove(Rigidbody2D& body) {
    std::erase(_state->Rigidbodies, &body);
    if (!body._body) {
        return;
    }
    // Its colliders lose their fixtures with the body and move to a new host at the next step.
    for (Collider2D* collider : _state->Colliders) {
        if (collider->_fixture && collider->_fixture->GetBody() == body._body) {
            collider->_fixture = nullptr;
        }
    }
    body._velocity = body.Velocity();
    _state->EraseHost(body._body);
    _state->DoomedBodies.push_back(std::exchange(body._body, nullptr));
    _state->Restructured = true;
}

void Physics2D::Add(Collider2D& collider) {
    Check(dynamic_cast<BoxCollider2D*>(&collider) || dynamic_cast<CircleCollider2D*>(&collider),
          "the collider on " + collider.GetGameObject().Name() +
              " has no shape: use a BoxCollider2D or a CircleCollider2D");
    _state->Colliders.push_back(&collider);
    _state->CollidersSeen = false;
    _state->Restructured = true;
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(_state->Colliders, &collider);
    _state->CollidersSeen = false;
    if (!collider._fixture) {
        return;
    }
    b2Body* body = collider._fixture->GetBody();
    if (OwnerOf(*body) == &collider) {
        _state->EraseHost(body);
        _state->DoomedBodies.push_back(body);
    } else {
        _state->DoomedFixtures.push_back(collider._fixture);
    }
    collider._fixture = nullptr;
}

void Physics2D::StopReporting() {
    _state->Reporting = false;
}

void Physics2D::Forget(Collider2D& collider) {
    // Whatever its enable state, nothing may keep pointing at it once it is freed.
    Remove(collider);
    _state->ReportEndsOf(collider);
}

}  // namespace engine

#if defined(__linux__)
// Box2D times each step's phases for a profile nobody here reads, with ten or so clock reads a
// step: a tenth of a headless game. These definitions take the place of its timer's (its calls
// to them go through the dynamic linker), as the timer already is where Box2D knows no clock.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif

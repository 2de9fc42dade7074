#include "engine/World.h"

#include <algorithm>
#include <atomic>

#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/Physics2D.h"
#include "engine/UnsupportedAds.h"

namespace engine {

namespace {

// Live worlds in construction order; the newest is the current one. A list rather than a
// "previous" link, so that worlds can end in any order without leaving a dangling current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// Pre-order walk: the object, then its descendants.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->Owner(), out);
    }
}

// Objects filed or unfiled by name in any world, from the start: a NameLookup taken at one
// count holds while it stands. (The map's lists stay where they are until their name goes.)
std::atomic<std::uint64_t> nameFilings{1};

std::vector<Component*> ComponentsOf(const GameObject& object) {
    std::vector<Component*> components;
    for (const auto& component : object.Components()) {
        components.push_back(component.get());
    }
    return components;
}

}  // namespace

World::World(PlatformServices services)
    : _services(services),
      _ownAds(services.Ads ? nullptr : std::make_unique<UnsupportedAds>()),
      _ads(services.Ads ? services.Ads : _ownAds.get()),
      _http(services.Http),
      _input(services.Pointer),
      _physics(std::make_unique<Physics2D>(*this)) {
    LiveWorlds().push_back(this);
}

World::~World() {
    // What the game saved last is on disk, and its callers heard of it, before anything goes.
    _saves.Finish();
    _physics->StopReporting();
    // A destruction step may create objects, which would move _objects under a walk of it: each
    // round tears down a snapshot of the live objects, and what it made goes in the next round.
    for (std::vector<GameObject*> round = LiveObjects(); !round.empty(); round = LiveObjects()) {
        TearDownForGood(round);
    }
    for (auto& object : _objects) {
        object->_tornDown = true;
    }
    RemoveDestroyed();
    std::erase(LiveWorlds(), this);
}

std::vector<GameObject*> World::LiveObjects() const {
    std::vector<GameObject*> live;
    for (const auto& object : _objects) {
        if (object->IsLive()) {
            live.push_back(object.get());
        }
    }
    return live;
}

// Reverse creation order: run-wide objects made first (the game manager) go last, so the
// destruction steps of everything else can still reach them.
void World::TearDownForGood(const std::vector<GameObject*>& objects) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject& object = **it;
        if (!object.IsLive()) {
            continue;  // destroyed by an earlier destruction step: removed with the others
        }
        object.MarkDestroyed();
        for (Component* component : ComponentsOf(object)) {
            component->MarkDestroyed();
            _routines.StopAll(*component);
            TearDown(*component);
        }
    }
}

World& World::Current() {
    Check(!LiveWorlds().empty(), "no world exists");
    return *LiveWorlds().back();
}

void World::Step(float realDeltaTime) {
    if (_ads->CoversApp()) {
        PassCoveredFrame(realDeltaTime);
        return;
    }
    if (std::exchange(_coveredByAd, false)) {
        _services.Audio.SetPaused(false);
    }
    _time.BeginFrame(realDeltaTime);
    DeliverAdCallbacks();
    ApplySceneChange();
    DispatchInput();
    SimulatePhysics();
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunLateUpdates();
    DrawAndPlay();
    DestroyPending();
}

void World::SettleRequests() {
    _http.Poll();
    _saves.Deliver();
    _routines.ResumeSignalled(_time.FrameCount(), _time.GameTime());
}

void World::SetBuildSettings(std::vector<SceneBuilder> scenes) {
    _scenes = std::move(scenes);
}

void World::LoadScene(int buildIndex) {
    Check(buildIndex >= 0 && buildIndex < SceneCount(),
          "no scene with build index " + std::to_string(buildIndex));
    _requestedScene = buildIndex;
}

void World::MarkPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->GetTransform().Parent()) {
        root = &root->GetTransform().Parent()->Owner();
    }
    root->_persistent = true;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& created = *_objects.back();
    _byName[created.Name()].push_back(&created);
    ++nameFilings;
    if (parent) {
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

GameObject& World::Instantiate(const Prefab& prefab, Vector3 position, float rotation) {
    Check(static_cast<bool>(prefab), "instantiating an empty prefab");
    BeginConstruction();
    GameObject& copy = prefab.Build(*this);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    EndConstruction();
    return copy;
}

void World::Destroy(GameObject& object) {
    if (!object.IsLive()) {
        return;
    }
    MarkDestroyed(object);
    _doomedObjects.push_back(&object);
}

void World::Destroy(Component& component) {
    if (!component.IsLive()) {
        return;
    }
    component.MarkDestroyed();
    _routines.StopAll(component);
    _doomedComponents.push_back(&component);
}

GameObject* World::Find(std::string_view name) const {
    const auto named = _byName.find(name);
    return named == _byName.end() ? nullptr : FirstFindable(named->second);
}

GameObject* World::Find(NameLookup& lookup) const {
    const std::uint64_t filings = nameFilings.load();
    if (lookup._world != this || lookup._filedAt != filings) {
        const auto named = _byName.find(lookup._name);
        lookup._named = named == _byName.end() ? nullptr : &named->second;
        lookup._world = this;
        lookup._filedAt = filings;
    }
    return lookup._named ? FirstFindable(*lookup._named) : nullptr;
}

GameObject* World::FirstFindable(const std::vector<GameObject*>& named) const {
    for (GameObject* object : named) {
        if (IsFindable(*object)) {
            return object;
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (IsFindable(*object) && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : _objects) {
        if (IsFindable(*object) && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

void World::SetScreenSize(Vector2 pixels) {
    Check(pixels.x > 0.0f && pixels.y > 0.0f, "the screen needs a positive size");
    _screenSize = pixels;
}

void World::SetApplicationFocus(bool hasFocus) {
    // A snapshot, because a handler may show or hide objects, or create new ones.
    std::vector<Ref<Component>> listeners;
    for (const auto& object : _objects) {
        for (const auto& component : object->Components()) {
            if (component->IsActiveAndEnabled()) {
                listeners.emplace_back(component.get());
            }
        }
    }
    for (const auto& listener : listeners) {
        if (listener && listener->IsActiveAndEnabled()) {
            listener->OnApplicationFocus(hasFocus);
        }
    }
}

void World::Log(std::string text) {
    _log.Write({_time.FrameCount(), _time.GameTime(), std::move(text)});
}

// A phone pauses the app under a full-screen ad: nothing of the game runs, its sound holds,
// presses made meanwhile are the ad's (the platform routes them there), and the last picture is
// drawn again with the ad over it.
void World::PassCoveredFrame(float realDeltaTime) {
    if (!std::exchange(_coveredByAd, true)) {
        _services.Audio.SetPaused(true);
    }
    if (_services.Pointer) {
        _services.Pointer->TakeEvents();
        _services.Pointer->TakeScroll();
    }
    _ads->AdvanceCovered(realDeltaTime);
    if (_services.Renderer) {
        _services.Renderer->Render(*this);
    }
}

// Phase 0: what the ads SDK owes since the last frame arrives on the main thread.
void World::DeliverAdCallbacks() {
    _ads->DeliverCallbacks();
}

// Phase 1: a load requested during the previous frame replaces the scene now.
void World::ApplySceneChange() {
    if (!_requestedScene) {
        return;
    }
    // The scene's saves are on disk, and its components have heard how they went, before it goes.
    _saves.Finish();
    const int buildIndex = *std::exchange(_requestedScene, std::nullopt);
    UnloadScene();
    BuildScene(buildIndex);
}

// Phase 2: pointer events of this frame become the input actions' notifications, once the UI
// has had the first look at each: a press on a control is the control's alone.
void World::DispatchInput() {
    _input.Dispatch(
        [this](const PointerEvent& event, Vector2 screen) { return _ui.Take(event, screen); });
    const Vector2 pointer = _input.PointerScreenPosition();
    if (const float notches = _input.TakeScroll(); notches != 0.0f) {
        _ui.Scroll(notches, pointer);
    }
    _ui.FollowPointer(pointer);
}

// Phase 3.
void World::SimulatePhysics() {
    _physics->Simulate(_time.DeltaTime());
}

// Phase 4: first-frame steps, before any per-frame step of this frame.
// Only a component enabled since the last look can have become due: the others waiting sit on
// inactive objects or are disabled.
void World::RunStarts() {
    if (!std::exchange(_startsMayBeDue, false)) {
        return;
    }
    for (Component* component : Snapshot(_awaitingStart)) {
        if (!component->_started && component->IsActiveAndEnabled()) {
            component->_started = true;
            component->Start();
        }
    }
    std::erase_if(_awaitingStart, [](const Component* component) { return component->_started; });
}

// Phase 5.
void World::RunUpdates() {
    RunStarted(_updating, &Component::Update);
}

// Phase 6: finished HTTP transfers first, so their routines resume in this same phase.
void World::RunRoutines() {
    _http.Poll();
    _saves.Deliver();
    _routines.Resume(_time.FrameCount(), _time.GameTime());
}

// Phase 7.
void World::RunLateUpdates() {
    RunStarted(_lateUpdating, &Component::LateUpdate);
}

// Runs `step` of every started, active and enabled component of `list` as it stood when the
// walk began, without copying it: components created meanwhile join the list, but they have not
// started, so they are passed over; when the list grew under the walk, the component just run
// is found again and the walk goes on after it.
void World::RunStarted(const std::vector<Component*>& list, void (Component::*step)()) {
    std::uint64_t insertions = _listInsertions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (!component->_started || !component->IsActiveAndEnabled()) {
            continue;
        }
        (component->*step)();
        if (_listInsertions != insertions) {
            insertions = _listInsertions;
            i = static_cast<std::size_t>(std::find(list.begin(), list.end(), component) -
                                         list.begin());
        }
    }
}

// Phase 8: the canvases are laid out for what this frame changed, the frame is drawn (frontend
// only), then sound follows real time, whatever the time scale.
void World::DrawAndPlay() {
    _ui.Layout();
    if (_services.Renderer) {
        _services.Renderer->Render(*this);
    }
    _services.Audio.Advance(_time.UnscaledDeltaTime());
}

// Phase 9: objects destroyed during the frame are removed; destruction steps may destroy more.
void World::DestroyPending() {
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        const auto components = std::exchange(_doomedComponents, {});
        const auto objects = std::exchange(_doomedObjects, {});
        for (Component* component : components) {
            TearDown(*component);
        }
        for (GameObject* root : objects) {
            std::vector<GameObject*> subtree;
            CollectSubtree(*root, subtree);
            for (GameObject* object : subtree) {
                for (Component* component : ComponentsOf(*object)) {
                    TearDown(*component);
                }
                object->_tornDown = true;
            }
        }
        RemoveDestroyed();
    }
}

void World::UnloadScene() {
    std::vector<GameObject*> leaving;
    for (const auto& object : _objects) {
        if (object->IsLive() && !object->IsPersistent()) {
            leaving.push_back(object.get());
        }
    }
    for (GameObject* object : leaving) {
        MarkDestroyed(*object);
    }
    for (GameObject* object : leaving) {
        for (Component* component : ComponentsOf(*object)) {
            TearDown(*component);
        }
        object->_tornDown = true;
    }
    RemoveDestroyed();
}

void World::BuildScene(int buildIndex) {
    _activeScene = buildIndex;
    Log("Loading scene " + std::to_string(buildIndex));
    BeginConstruction();
    _scenes[static_cast<std::size_t>(buildIndex)](*this);
    EndConstruction();
}

// The creation step of every constructed component, in construction order, each followed by its
// enable step; components on inactive objects wait until their object is first activated.
void World::EndConstruction() {
    if (--_constructionDepth > 0) {
        return;
    }
    const auto batch = std::exchange(_pending, {});
    for (Component* component : batch) {
        component->_attached = true;
    }
    for (Component* component : batch) {
        if (component->IsLive() && component->GetGameObject().ActiveInHierarchy()) {
            Create(*component);
            Enable(*component);
        }
    }
}

void World::ComponentAdded(Component& component) {
    ++_componentChanges;
    if (dynamic_cast<Camera*>(&component)) {
        ListCameras();
    }
    if (_constructionDepth > 0) {
        _pending.push_back(&component);
        return;
    }
    component._attached = true;
    if (component.GetGameObject().ActiveInHierarchy()) {
        Create(component);
        Enable(component);
    }
}

// A camera may join an object made long ago, so the list is rebuilt in lookup order; cameras
// come rarely.
void World::ListCameras() {
    _cameras = std::vector<Camera*>();
    for (const auto& object : _objects) {
        for (const auto& component : object->Components()) {
            if (auto* camera = dynamic_cast<Camera*>(component.get())) {
                _cameras.push_back(camera);
            }
        }
    }
}

void World::ComponentEnabledChanged(Component& component) {
    if (!component._created) {
        return;
    }
    if (component._enabled) {
        Enable(component);
    } else {
        Disable(component);
    }
}

void World::HierarchyActivationChanged(GameObject& root, bool nowActive) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        if (!object->IsLive() || object->ActiveInHierarchy() != nowActive) {
            continue;
        }
        for (Component* component : ComponentsOf(*object)) {
            if (!component->_attached || !component->IsLive()) {
                continue;
            }
            if (nowActive) {
                if (!component->_created) {
                    Create(*component);
                }
                Enable(*component);
            } else {
                Disable(*component);
            }
        }
    }
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Check(owner.IsLive(), "a destroyed component cannot start a routine");
    return _routines.Start(owner, std::move(routine), _time.FrameCount(), _time.GameTime());
}

void World::Create(Component& component) {
    component._created = true;
    component._creationIndex = _nextCreationIndex++;
    component._executionOrder = component.ExecutionOrder();
    InsertInOrder(_awaitingStart, component);
    if (component.Runs(Component::kUpdate)) {
        InsertInOrder(_updating, component);
    }
    if (component.Runs(Component::kLateUpdate)) {
        InsertInOrder(_lateUpdating, component);
    }
    component.OnCreate();
}

std::size_t World::NextKindId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// After every component of the same execution order, so that ties keep creation order.
void World::InsertInOrder(std::vector<Component*>& list, Component& component) {
    ++_listInsertions;
    const auto position = std::upper_bound(
        list.begin(), list.end(), component._executionOrder,
        [](int order, const Component* other) { return order < other->_executionOrder; });
    list.insert(position, &component);
}

void World::Enable(Component& component) {
    if (!component._enableCalled && component.IsActiveAndEnabled()) {
        component._enableCalled = true;
        _startsMayBeDue = true;
        component.OnEnable();
    }
}

void World::Disable(Component& component) {
    if (component._enableCalled) {
        component._enableCalled = false;
        component.OnDisable();
    }
}

void World::TearDown(Component& component) {
    if (component._tornDown) {
        return;
    }
    component._tornDown = true;
    Disable(component);
    if (component._created) {
        component.OnDestroy();
    }
}

void World::MarkDestroyed(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->MarkDestroyed();
        for (Component* component : ComponentsOf(*member)) {
            component->MarkDestroyed();
            _routines.StopAll(*component);
        }
    }
}

void World::RemoveDestroyed() {
    ++_componentChanges;
    const auto tornDown = [](const Component* component) { return component->_tornDown; };
    std::erase_if(_awaitingStart, tornDown);
    std::erase_if(_updating, tornDown);
    std::erase_if(_lateUpdating, tornDown);
    std::erase_if(_pending, tornDown);
    std::erase_if(_cameras, [](const Camera* camera) {
        return camera->_tornDown || camera->GetGameObject()._tornDown;
    });
    for (auto& object : _objects) {
        if (object->_tornDown) {
            object->GetTransform().Detach();
            Unfile(*object, object->Name());
        } else {
            std::erase_if(object->_components,
                          [](const std::unique_ptr<Component>& c) { return c->_tornDown; });
        }
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_tornDown; });
}

// Renames are rare: the new name's list is made again from the objects in creation order.
void World::Renamed(GameObject& object, const std::string& before) {
    if (!Unfile(object, before)) {
        return;  // not one of this world's objects
    }
    std::vector<GameObject*>& named = _byName[object.Name()];
    ++nameFilings;
    named.clear();
    for (const auto& each : _objects) {
        if (each->Name() == object.Name()) {
            named.push_back(each.get());
        }
    }
}

bool World::Unfile(const GameObject& object, const std::string& name) {
    const auto named = _byName.find(name);
    if (named == _byName.end() || std::erase(named->second, &object) == 0) {
        return false;
    }
    ++nameFilings;
    if (named->second.empty()) {
        _byName.erase(named);
    }
    return true;
}

bool World::IsFindable(const GameObject& object) const {
    return object.IsLive() && object.ActiveInHierarchy();
}

const std::vector<Component*>& World::Snapshot(const std::vector<Component*>& list) {
    _snapshot = list;
    return _snapshot;
}

}  // namespace engine

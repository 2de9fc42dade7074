#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/AdsBackend.h"
#include "engine/AudioDevice.h"
#include "engine/FileSaver.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/HttpTransport.h"
#include "engine/InputManager.h"
#include "engine/LogSink.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/UiSystem.h"

namespace engine {

/// The backends a world runs on; platform/ provides them (headless ones for tests).
struct PlatformServices {
    AudioDevice& Audio;
    /// Null for a world without a pointer device.
    PointerSource* Pointer = nullptr;
    /// Null for a world that is not drawn (headless).
    engine::Renderer* Renderer = nullptr;
    /// Null for a world without a network: its requests fail.
    HttpTransport* Http = nullptr;
    /// Null for a world without an ads SDK: it gets one that is not supported.
    AdsBackend* Ads = nullptr;
};

class Camera;
class Physics2D;

class World;
/// Builds one scene: creates its objects and components in creation order and sets their data.
using SceneBuilder = std::function<void(World&)>;

/// Everything that lives while the game runs: the loaded scene and persistent objects, the clock,
/// routines, log, random source, class-wide instances and the backends. One frame is one Step.
class World {
public:
    explicit World(PlatformServices services);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The most recently constructed world that is still alive (where class-wide statics live).
    static World& Current();

    /// Runs one whole frame that took `realDeltaTime` seconds of real time. While a full-screen
    /// ad covers the app, only the ad plays on: the game's clock, frame count and components
    /// stand still, presses go to the ad, and the frame is drawn.
    void Step(float realDeltaTime);

    // Scenes.
    void SetBuildSettings(std::vector<SceneBuilder> scenes);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    /// Requests scene `buildIndex`; it replaces the current scene at the start of the next frame.
    void LoadScene(int buildIndex);
    /// Build index of the scene loaded last, or -1 before the first load.
    int ActiveSceneIndex() const { return _activeScene; }
    /// The object's root and its children survive all later scene loads.
    void MarkPersistent(GameObject& object);

    // Objects.
    /// Creates an object in the current scene (persistent ones are marked separately).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Makes a copy of `prefab` at `position`, turned by `rotation` degrees about z. Its creation
    /// and enable steps run inside this call; its first-frame step in the next frame.
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation);
    /// Destroys the object, its children and components: not live at once, removed at the end of
    /// the frame. Destroying twice does nothing.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    /// A name looked for every frame: Find with it looks the name up again only when some world
    /// has filed or unfiled an object by name (created, renamed or removed one) since its last
    /// use, or when it is used with another world.
    class NameLookup {
    public:
        explicit NameLookup(std::string name) : _name(std::move(name)) {}

    private:
        friend class World;
        std::string _name;
        const World* _world = nullptr;
        std::uint64_t _filedAt = 0;                        // the filings it was looked up at
        const std::vector<GameObject*>* _named = nullptr;  // the objects of the name, if any
    };

    // Lookups: live objects active in the hierarchy, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* Find(NameLookup& lookup) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const KindMember& member : MembersOfKind<T>()) {
            if (member.Item->IsLive() && IsFindable(member.Item->GetGameObject())) {
                found.push_back(static_cast<T*>(member.AsKind));
            }
        }
        return found;
    }
    /// Every live component of kind T, inactive and disabled ones included, in creation order:
    /// what the scene may show later.
    template <class T>
    std::vector<T*> FindObjectsOfTypeIncludingInactive() const {
        std::vector<T*> found;
        for (const KindMember& member : MembersOfKind<T>()) {
            if (member.Item->IsLive()) {
                found.push_back(static_cast<T*>(member.AsKind));
            }
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType() const {
        const auto found = FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    std::size_t ObjectCount() const { return _objects.size(); }
    /// Every camera not yet removed, in the order FindObjectsOfType<Camera> would list them,
    /// destroyed, disabled and inactive ones included: kept as cameras come and go, so that
    /// finding the main one does not search every component.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    /// Goes up whenever a transform's local position, rotation, scale or parent changes: while
    /// it stands still, no object has moved.
    std::uint64_t TransformChanges() const { return _transformChanges; }
    /// Goes up whenever a component is added, created or removed: while it stands still, every
    /// object has the same components in the same order of execution. (Creations count through
    /// their index, which only grows.)
    std::uint64_t ComponentChanges() const { return _componentChanges + _nextCreationIndex; }

    // Services.
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    LogSink& GetLog() { return _log; }
    Random& GetRandom() { return _random; }
    RoutineScheduler& Routines() { return _routines; }
    /// HTTP GETs for routines to await; polled in the routine phase.
    HttpClient& Http() { return _http; }
    /// Saves of whole files; their outcomes are handed out in the routine phase, and every save
    /// is finished before a scene is replaced and before the world ends.
    FileSaver& Saves() { return _saves; }
    AudioDevice& Audio() { return _services.Audio; }
    AdsService& Ads() { return *_ads; }
    Physics2D& Physics() { return *_physics; }
    InputManager& Input() { return _input; }
    /// The on-screen controls: canvases, presses on them, the focused input field.
    UiSystem& Ui() { return _ui; }

    /// The application's persistent data directory, where saved files live.
    const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
    void SetPersistentDataPath(std::filesystem::path directory) {
        _persistentDataPath = std::move(directory);
    }

    /// Size of the screen (or window's drawing area) in pixels, for camera conversions.
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 pixels);

    /// Between frames, with every clock standing still: hands the HTTP transfers that finished
    /// to their requests and the saves that finished to their callers, and resumes the routines
    /// that awaited them; nothing else runs, so what
    /// they log carries the last frame's stamp. For a run that has stopped playing but waits for
    /// its requests in flight.
    void SettleRequests();

    /// The frontend reports that the application gained or lost focus: at once, every active
    /// and enabled component hears of it, in creation order. Call it between frames.
    void SetApplicationFocus(bool hasFocus);

    /// The class-wide `Instance` slot of T in this world: a fresh world has fresh statics.
    template <class T>
    Ref<T>& Instance() {
        auto& slot = SlotOf<T>(_instances);
        if (!slot) {
            slot = std::make_shared<Ref<T>>();
        }
        return *std::static_pointer_cast<Ref<T>>(slot);
    }

    /// Run-wide state of type T that lives as long as this world, made on first use; for what a
    /// run must remember outside any scene (a fresh world starts it afresh).
    template <class T>
    T& RunState() {
        auto& slot = SlotOf<T>(_runStates);
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *std::static_pointer_cast<T>(slot);
    }

    /// Writes a log line stamped with this frame.
    void Log(std::string text);

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    void PassCoveredFrame(float realDeltaTime);
    // The frame's phases, in order.
    void DeliverAdCallbacks();
    void ApplySceneChange();
    void DispatchInput();
    void SimulatePhysics();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void DrawAndPlay();
    void DestroyPending();

    void UnloadScene();
    void BuildScene(int buildIndex);
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();

    void ComponentAdded(Component& component);
    void ListCameras();
    void TransformChanged() { ++_transformChanges; }
    void ComponentEnabledChanged(Component& component);
    void HierarchyActivationChanged(GameObject& root, bool nowActive);
    RoutineHandle StartRoutine(Component& owner, Routine routine);

    void Create(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void TearDown(Component& component);
    void MarkDestroyed(GameObject& object);
    void RemoveDestroyed();
    std::vector<GameObject*> LiveObjects() const;
    void TearDownForGood(const std::vector<GameObject*>& objects);
    // GameObject::SetName tells the world, which files the object under its new name.
    friend class GameObject;
    void Renamed(GameObject& object, const std::string& before);
    bool Unfile(const GameObject& object, const std::string& name);
    bool IsFindable(const GameObject& object) const;
    GameObject* FirstFindable(const std::vector<GameObject*>& named) const;

    // Every component of one kind, in lookup order, whatever its state: lookups made every
    // frame then filter a short list instead of asking every component its kind. Made again
    // after components come or go.
    struct KindMember {
        Component* Item = nullptr;
        void* AsKind = nullptr;
    };
    struct KindList {
        std::uint64_t Made = 0;
        std::vector<KindMember> Members;
        // Whether each concrete component type met so far is of the kind, by its type_info: the
        // list is remade whenever a component comes or goes, and a failing dynamic_cast compares
        // type names all the way up. (A type with two type_info objects just has two entries.)
        std::unordered_map<const std::type_info*, bool> Matches;
    };
    template <class T>
    const std::vector<KindMember>& MembersOfKind() const {
        const std::size_t id = KindId<T>();
        if (id >= _kinds.size()) {
            _kinds.resize(id + 1);
        }
        KindList& kind = _kinds[id];
        if (kind.Made != _componentChanges) {
            kind.Members.clear();
            for (const auto& object : _objects) {
                for (const auto& component : object->Components()) {
                    Component& item = *component;
                    auto known = kind.Matches.find(&typeid(item));
                    if (known == kind.Matches.end()) {
                        known =
                            kind.Matches.emplace(&typeid(item), dynamic_cast<T*>(&item) != nullptr)
                                .first;
                    }
                    if (known->second) {
                        kind.Members.push_back({&item, dynamic_cast<T*>(&item)});
                    }
                }
            }
            kind.Made = _componentChanges;
        }
        return kind.Members;
    }
    // A small number of its own for each kind looked up, so that finding a kind's list indexes
    // a vector instead of hashing the type's name on every lookup.
    static std::size_t NextKindId();
    template <class T>
    static std::size_t KindId() {
        static const std::size_t id = NextKindId();
        return id;
    }
    // T's place in a list of per-type slots, by its kind number: asked for many times a frame.
    template <class T>
    static std::shared_ptr<void>& SlotOf(std::vector<std::shared_ptr<void>>& slots) {
        const std::size_t id = KindId<T>();
        if (id >= slots.size()) {
            slots.resize(id + 1);
        }
        return slots[id];
    }
    void InsertInOrder(std::vector<Component*>& list, Component& component);
    void RunStarted(const std::vector<Component*>& list, void (Component::*step)());
    const std::vector<Component*>& Snapshot(const std::vector<Component*>& list);

    PlatformServices _services;
    std::unique_ptr<AdsBackend> _ownAds;  // when the platform gives none
    AdsBackend* _ads;
    bool _coveredByAd = false;
    Time _time;
    LogSink _log;
    Random _random;
    RoutineScheduler _routines;
    HttpClient _http;
    FileSaver _saves;
    InputManager _input;
    UiSystem _ui{*this};
    std::unique_ptr<Physics2D> _physics;
    Vector2 _screenSize{1280.0f, 720.0f};
    std::filesystem::path _persistentDataPath = ".";
    std::vector<std::shared_ptr<void>> _instances;  // by kind number
    std::vector<std::shared_ptr<void>> _runStates;  // by kind number

    std::vector<SceneBuilder> _scenes;
    std::optional<int> _requestedScene;
    int _activeScene = -1;

    // Before the objects: their transforms report to it until they are gone.
    std::uint64_t _transformChanges = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order, children included
    // The objects of each name, in creation order: Find is asked for names every frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> _byName;
    // Created components by (execution order, creation), one list per frame step, so that a
    // phase walks only the components it runs.
    std::vector<Component*> _awaitingStart;
    std::vector<Component*> _updating;      // with an Update of their own
    std::vector<Component*> _lateUpdating;  // with a LateUpdate of their own
    std::vector<Component*> _pending;       // constructed, waiting for the end of construction
    std::vector<GameObject*> _doomedObjects;
    std::vector<Component*> _doomedComponents;
    std::vector<Component*> _snapshot;
    // Components put into the phase lists so far; lists lose members only between phases.
    std::uint64_t _listInsertions = 0;
    std::vector<Camera*> _cameras;
    // A component was enabled since the first-frame phase last looked for components to start.
    bool _startsMayBeDue = false;
    // Counts components coming and going, from 1 so that no kind list counts as made at first.
    std::uint64_t _componentChanges = 1;
    mutable std::vector<KindList> _kinds;  // by KindId
    int _constructionDepth = 0;
    std::uint64_t _nextCreationIndex = 1;
};

}  // namespace engine

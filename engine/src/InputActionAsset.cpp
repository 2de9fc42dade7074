/*
 * Builds action maps from a JSON description and looks up maps and actions by name or id. The
 * constructor parses the text, reads each map with its actions and then its bindings, and
 * registers with the current world's input last. A description that breaks a rule ends in
 * std::invalid_argument, raised through Malformed or by the binding itself. The reading helpers
 * pass along a "where" text so that the message names the place.
 */
#include "engine/InputActionAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/World.h"

namespace engine {

namespace {

using nlohmann::json;

[[noreturn]] void Malformed(const std::string& where, const std::string& what) {
    throw std::invalid_argument("input-action description: " + where + ": " + what);
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// A member that may be left out; a present one must have the expected kind.
const json* Optional(const json& object, const char* key, json::value_t kind,
                     const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return nullptr;
    }
    // The kind must match exactly. An explicit null counts as present, so it is refused rather
    // than treated as left out.
    if (found->type() != kind) {
        Malformed(where, Quoted(key) + " has the wrong type");
    }
    return &*found;
}

// A missing member and an empty string both come back as empty text, which is how RequiredName
// refuses both with one test.
std::string Text(const json& object, const char* key, const std::string& where) {
    const json* member = Optional(object, key, json::value_t::string, where);
    return member ? member->get<std::string>() : std::string();
}

// A missing flag counts as false.
bool Flag(const json& object, const char* key, const std::string& where) {
    const json* member = Optional(object, key, json::value_t::boolean, where);
    return member && member->get<bool>();
}

std::string RequiredName(const json& object, const std::string& where) {
    std::string name = Text(object, "name", where);
    if (name.empty()) {
        Malformed(where, "needs a \"name\"");
    }
    return name;
}

const json& List(const json& object, const char* key, const std::string& where) {
    // Static, so the returned reference stays valid for a missing list. Otherwise the reference
    // points into object, which must outlive its use.
    static const json empty = json::array();
    const json* member = Optional(object, key, json::value_t::array, where);
    return member ? *member : empty;
}

void RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        Malformed(where, "is not an object");
    }
}

// Features this engine does not play are refused rather than quietly ignored.
void Support(bool supported, const std::string& where, const std::string& feature) {
    if (!supported) {
        Malformed(where, feature + " not supported");
    }
}

// The action is added only after every check has passed, so a refused description leaves the map
// as it was.
void ReadAction(InputActionMap& map, const json& description, const std::string& where) {
    RequireObject(description, where);
    std::string name = RequiredName(description, where);
    const std::string actionWhere = where + " " + Quoted(name);
    // FindAction matches ids as well, so a name equal to an earlier action's id is refused too.
    if (map.FindAction(name)) {
        Malformed(actionWhere, "appears twice in its map");
    }
    std::string type = Text(description, "type", actionWhere);
    // A missing type reads as empty text and is refused here as well.
    if (type != "Button") {
        Malformed(actionWhere, "only \"Button\" actions are supported, got " + Quoted(type));
    }
    Support(Text(description, "interactions", actionWhere).empty(), actionWhere,
            "interactions on an action (put them on its bindings)");
    Support(Text(description, "processors", actionWhere).empty(), actionWhere, "processors");
    Support(!Flag(description, "initialStateCheck", actionWhere), actionWhere,
            "an initial state check");
    // actionWhere has its own copy of the name, so moving name here does not disturb the message
    // if reading the id or the control type throws.
    map.AddAction(std::move(name), Text(description, "id", actionWhere), std::move(type),
                  Text(description, "expectedControlType", actionWhere));
}

void ReadBinding(InputActionMap& map, const json& description, const std::string& where) {
    RequireObject(description, where);
    // The values are given by position and must stay in the order InputBinding expects.
    InputBinding binding{Text(description, "name", where),
                         Text(description, "id", where),
                         Text(description, "path", where),
                         Text(description, "interactions", where),
                         Text(description, "processors", where),
                         Text(description, "groups", where),
                         Text(description, "action", where),
                         Flag(description, "isComposite", where),
                         Flag(description, "isPartOfComposite", where)};
    Support(binding.Processors.empty(), where, "processors");
    Support(!binding.IsComposite && !binding.IsPartOfComposite, where, "composite bindings");
    // The binding may refer to its action by name or by id. Empty text finds nothing, because
    // action names are never empty here and empty ids do not match.
    InputAction* action = map.FindAction(binding.Action);
    if (!action) {
        Malformed(where, "names no action of its map: " + Quoted(binding.Action));
    }
    // This can still throw: AddBinding refuses interactions it cannot play.
    action->AddBinding(std::move(binding));
}

// Reads the actions before the bindings, because each binding is handed to an action that must
// already exist. List positions in messages count from 1, so the first binding of a map named
// Player is reported as: map "Player" binding 1.
std::unique_ptr<InputActionMap> ReadMap(const json& description, const std::string& where) {
    RequireObject(description, where);
    const std::string name = RequiredName(description, where);
    // From here on messages cite the map by name; until the name is known, only its position can
    // be given.
    const std::string mapWhere = "map " + Quoted(name);
    auto map = std::make_unique<InputActionMap>(name, Text(description, "id", mapWhere));
    const json& actions = List(description, "actions", mapWhere);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ReadAction(*map, actions[i], mapWhere + " action " + std::to_string(i + 1));
    }
    const json& bindings = List(description, "bindings", mapWhere);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        ReadBinding(*map, bindings[i], mapWhere + " binding " + std::to_string(i + 1));
    }
    return map;
}

json ParseDescription(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {  // bad syntax, or a number out of range
        Malformed("not JSON", error.what());
    }
}

}  // namespace

InputActionAsset::InputActionAsset(std::string_view text) {
    const json description = ParseDescription(text);
    RequireObject(description, "the top level");
    _name = Text(description, "name", "the top level");
    // A missing list is refused, but an empty one is accepted and gives an asset without maps.
    if (!Optional(description, "maps", json::value_t::array, "the top level")) {
        Malformed("the top level", "needs a \"maps\" list");
    }
    // The const operator[] requires the key to exist, which the check above has established.
    for (const json& map : description["maps"]) {
        _maps.push_back(ReadMap(map, "map " + std::to_string(_maps.size() + 1)));
        // The lookup returns the first match, so getting a different map back means an earlier one
        // already answers to this name. With two maps called "UI", the second search finds the
        // first map and the description is refused.
        if (FindActionMap(_maps.back()->Name()) != _maps.back().get()) {
            Malformed("map " + Quoted(_maps.back()->Name()), "appears twice");
        }
    }
    // Registration comes last because a constructor that throws never runs the destructor, and the
    // input manager would be left with a pointer to a dead asset.
    _input = &World::Current().Input();
    _input->Register(*this);
}

InputActionAsset::~InputActionAsset() {
    // The InputManager destructor sets _input to null, so an asset that outlives the manager skips
    // this call.
    if (_input) {
        _input->Unregister(*this);
    }
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool throwIfNotFound) const {
    // Maps are tried in description order. Empty ids are left out, or an empty query would match
    // the first map without an id.
    const auto found = std::find_if(_maps.begin(), _maps.end(), [nameOrId](const auto& map) {
        return map->Name() == nameOrId || (!map->Id().empty() && map->Id() == nameOrId);
    });
    if (found != _maps.end()) {
        return found->get();
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("no action map " + Quoted(nameOrId) + " in " + Quoted(_name));
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // Only the first slash separates: "Player/Jump" looks for "Jump" in the map "Player", and
    // "A/B/C" looks for "B/C" in "A". Text without a slash is tried in each map in turn.
    const std::size_t slash = nameOrId.find('/');
    InputAction* found =
        slash == std::string_view::npos
            ? FindAnyAction(nameOrId)
            : FindQualifiedAction(nameOrId.substr(0, slash), nameOrId.substr(slash + 1));
    if (!found && throwIfNotFound) {
        throw std::invalid_argument("no action " + Quoted(nameOrId) + " in " + Quoted(_name));
    }
    return found;
}

// Compares addresses, so an action of the same name in another asset does not count.
bool InputActionAsset::Contains(const InputAction& action) const {
    return std::any_of(_maps.begin(), _maps.end(), [&action](const auto& map) {
        const auto& actions = map->Actions();
        return std::any_of(actions.begin(), actions.end(),
                           [&action](const auto& own) { return own.get() == &action; });
    });
}

// Returns copies, ordered by map and then by action, so changing them does not affect the actions.
std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> bindings;
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions()) {
            bindings.insert(bindings.end(), action->Bindings().begin(), action->Bindings().end());
        }
    }
    return bindings;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) {
        map->Disable();
    }
}

InputAction* InputActionAsset::FindQualifiedAction(std::string_view mapName,
                                                   std::string_view actionName) const {
    const InputActionMap* map = FindActionMap(mapName);
    return map ? map->FindAction(actionName) : nullptr;
}

// When several maps have a matching action, the earliest map in the description wins.
InputAction* InputActionAsset::FindAnyAction(std::string_view nameOrId) const {
    for (const auto& map : _maps) {
        if (InputAction* action = map->FindAction(nameOrId)) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace engine

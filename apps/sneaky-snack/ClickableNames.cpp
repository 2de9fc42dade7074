/*
 * Builds every scene of the content once in a throwaway world and gathers the names of the objects
 * that carry a button or an input field. ClickableNames loads a scene and steps it, CollectScene
 * climbs from each widget to the top of its tree, and Collect walks down from there. All scenes
 * add to one set, so a name used in several scenes appears once.
 */
#include "apps/sneaky-snack/ClickableNames.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "content/scenes/BuildSettings.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace apps {

namespace {

// A fresh directory that the scratch world saves into, removed with what it holds.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sneaky-snack-names-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs a writable buffer, and
        // `pattern` holds the created path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw UsageError("cannot check the script's clicks: cannot create a directory in " +
                             std::filesystem::temp_directory_path().string() + ": " +
                             std::system_category().message(errno));
        }
        _path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing it, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void Collect(const engine::GameObject& object, std::set<std::string>& names) {
    if (object.GetComponent<engine::Button>() || object.GetComponent<engine::InputField>()) {
        names.insert(object.Name());
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        Collect(child->Owner(), names);
    }
}

// From the roots of the widgets that lookups see, so that hidden panels count too.
void CollectScene(const engine::World& world, std::set<std::string>& names) {
    // Widgets of one tree lead to the same root, so a tree may be walked many times; the set
    // absorbs the repeats.
    for (const engine::RectTransform* widget : world.FindObjectsOfType<engine::RectTransform>()) {
        const engine::Transform* root = &widget->GetGameObject().GetTransform();
        while (root->Parent()) {
            root = root->Parent();
        }
        Collect(root->Owner(), names);
    }
}

}  // namespace

std::set<std::string> ClickableNames(const content::ContentData& data) {
    // Declared before the world and so destroyed after it: the world is gone before its save
    // directory is removed.
    const ScratchDirectory directory;
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(directory.Path());
    world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(data)));
    std::set<std::string> names;
    for (int scene = 0; scene < world.SceneCount(); ++scene) {
        world.LoadScene(scene);
        world.Step(0.0f);
        CollectScene(world, names);
    }
    return names;
}

}  // namespace apps

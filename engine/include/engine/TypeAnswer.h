#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

/// `ask(object)` for a question whose answer depends only on the object's concrete type (a
/// cast), worked out once per type: a failing dynamic_cast walks the class tree comparing
/// names, and lookups ask such questions many times a frame. Each question (a lambda's own
/// type) keeps its own answers, per thread.
template <class Object, class Question>
bool AnswerForType(Object& object, Question ask) {
    thread_local std::unordered_map<const std::type_info*, bool> answers;
    const std::type_info* type = &typeid(object);
    auto known = answers.find(type);
    if (known == answers.end()) {
        known = answers.emplace(type, ask(object)).first;
    }
    return known->second;
}

}  // namespace engine

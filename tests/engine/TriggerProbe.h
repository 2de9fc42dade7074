#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::testing {

/// Records every trigger report it receives into a shared log as "<name>: <Begin|Stay|End>
/// <other's tag>", then runs `Then` with the report's kind, if set.
class TriggerProbe : public Component {
public:
    TriggerProbe(std::vector<std::string>& log, std::string name, int executionOrder = 0)
        : _log(log), _name(std::move(name)), _executionOrder(executionOrder) {}

    std::function<void(const std::string& kind, Collider2D& other)> Then;

    int ExecutionOrder() const override { return _executionOrder; }

protected:
    /// Records the report.
    void OnTriggerBegin(Collider2D& other) override { Record("Begin", other); }
    /// Records the report.
    void OnTriggerStay(Collider2D& other) override { Record("Stay", other); }
    /// Records the report.
    void OnTriggerEnd(Collider2D& other) override { Record("End", other); }

private:
    void Record(const std::string& kind, Collider2D& other) {
        _log.push_back(_name + ": " + kind + " " + other.GetGameObject().Tag());
        if (Then) {
            Then(kind, other);
        }
    }

    std::vector<std::string>& _log;
    std::string _name;
    int _executionOrder;
};

}  // namespace engine::testing

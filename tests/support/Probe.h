#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace sneaky::testing {

/// Hook calls in the order they happened, each as "<probe name>.<hook>".
using CallRecord = std::vector<std::string>;

/// A component that appends every lifecycle hook it receives to a shared record, so a test can
/// compare the record with the expected order.
class Probe : public engine::Component {
public:
    Probe(CallRecord& record, std::string name, int executionOrder = 0)
        : _record(record), _name(std::move(name)), _executionOrder(executionOrder) {}

    /// Runs inside every hook right after it is recorded, so a test can act from within a phase.
    std::function<void(std::string_view hook)> OnHook;

    int ExecutionOrder() const override { return _executionOrder; }

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view hook) {
        _record.push_back(_name + "." + std::string(hook));
        if (OnHook) {
            OnHook(hook);
        }
    }

    CallRecord& _record;
    std::string _name;
    int _executionOrder;
};

}  // namespace sneaky::testing

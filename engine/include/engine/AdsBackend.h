#pragma once

#include "engine/AdsService.h"

namespace engine {

/// An ads SDK together with what the world's frame asks of it. Game code sees only AdsService.
class AdsBackend : public AdsService {
public:
    /// Start of every frame the world runs: the callbacks queued since the last delivery, in
    /// the order they were queued.
    virtual void DeliverCallbacks() = 0;
    /// True while a full-screen ad covers the app: the world's frames stand still meanwhile, as
    /// a phone pauses the app under an ad.
    virtual bool CoversApp() const = 0;
    /// One frame of `realSeconds` passes while a full-screen ad covers the app.
    virtual void AdvanceCovered(float realSeconds) = 0;
};

}  // namespace engine

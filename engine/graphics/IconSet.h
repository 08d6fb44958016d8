#pragma once
// The icons a game registers: one painter per icon number, drawn by number in UI rects
// (UiRectDraw::icon) and inline in texts ("<sprite=N>"). The engine ships no icons of
// its own; the game registers its set when it sets up, and the atlas is painted from
// what is registered when a renderer first asks for it.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/IconAtlas.h"

namespace engine {

class IconSet final : public Service {
public:
    // The engine's icon set, made on the first call.
    static IconSet& Install(Engine& engine);
    static IconSet* Find(const Engine& engine) { return engine.GetService<IconSet>(); }

    // Icon `number` (>= 0) is painted by `painter`; registering a number again replaces
    // its painter.
    void Register(int number, IconPainter painter);
    bool Has(int number) const;
    int Count() const { return static_cast<int>(painters_.size()); }

    // The atlas of the registered icons, painted on the first call after a change; the
    // same atlas until the set changes again.
    std::shared_ptr<const IconAtlas> Atlas() const;

private:
    std::vector<IconPainter> painters_;
    mutable std::shared_ptr<const IconAtlas> atlas_;
};

}  // namespace engine

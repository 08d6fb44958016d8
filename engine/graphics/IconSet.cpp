/*
 * Painters sit in a vector indexed by icon number; Atlas builds from it on demand and keeps the
 * result until Register drops it.
 */
#include "engine/graphics/IconSet.h"

namespace engine {

IconSet& IconSet::Install(Engine& engine) {
    if (IconSet* existing = Find(engine)) {
        return *existing;
    }
    return engine.AddService(std::make_unique<IconSet>());
}

void IconSet::Register(int number, IconPainter painter) {
    if (number < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(number);
    if (at >= painters_.size()) {
        // Numbers skipped over get empty painters: registering 5 first makes Count() 6, while
        // Has(0) to Has(4) stay false.
        painters_.resize(at + 1);
    }
    painters_[at] = std::move(painter);
    atlas_.reset();
}

bool IconSet::Has(int number) const {
    return number >= 0 && number < Count() && painters_[static_cast<std::size_t>(number)];
}

std::shared_ptr<const IconAtlas> IconSet::Atlas() const {
    if (!atlas_) {
        atlas_ = std::make_shared<const IconAtlas>(painters_);
    }
    return atlas_;
}

}  // namespace engine

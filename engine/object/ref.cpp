#include "engine/object/ref.hpp"

namespace engine {

CopyContext::CopyContext() : previous_(active_) {
    active_ = this;
}

CopyContext::~CopyContext() {
    active_ = previous_;
}

void CopyContext::Remap() {
    // Stop noting while we rewrite: assignments below must not re-enter the set.
    CopyContext* saved = active_;
    active_ = nullptr;
    for (RefBase* ref : refs_) {
        const Object* target = ref->GetObject();
        if (target == nullptr) continue;
        auto it = map_.find(target);
        if (it != map_.end()) ref->Assign(it->second);
    }
    refs_.clear();
    active_ = saved;
}

}  // namespace engine

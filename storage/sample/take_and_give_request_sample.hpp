#pragma once
// The sample request buttons: one asks the inventory for TakeRequest, the
// other offers it GiveItems, both cancelable and carried out by GiveAction;
// the outcomes are written to the log.

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "storage/item.hpp"
#include "storage/take_give_action.hpp"

namespace Ondravex::Storage::Sample {

class TakeAndGiveRequestSample : public engine::Behaviour {
public:
    // Logs "Item Request Succeeded", "Item Request Cancelled", or the refusal's message.
    void ShowSampleRequest();
    // Logs "Gift Success", "Declining Some/All Gift", or the refusal's message.
    void ShowSampleGive();

    // One entry per piece asked for.
    std::vector<engine::Ref<Item>> TakeRequest;
    // One entry per piece offered.
    std::vector<engine::Ref<Item>> GiveItems;
    TakeGiveAction GiveAction = TakeGiveAction::DragAndDrop;
};

}  // namespace Ondravex::Storage::Sample

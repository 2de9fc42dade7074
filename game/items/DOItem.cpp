#include "game/items/DOItem.h"

#include "game/data/JsonWork.h"
#include "game/data/SaveLock.h"

namespace sneaky {

bool DOItem::BuyThisItem() const {
    return WriteState(true, false);
}

bool DOItem::UseThisItem() const {
    return WriteState(true, true);
}

bool DOItem::UnUseThisItem() const {
    return WriteState(true, false);
}

std::string DOItem::ToString() const {
    return Name + " (DOItem)";
}

bool DOItem::WriteState(bool isPurchared, bool isUsed) const {
    // A purchase must not vanish because the saved states lost this item's entry (a file that
    // was set aside, say): the entry is added first.
    const SaveLock lock;
    if (!JsonWork::ReadJsonItem(Id) && !JsonWork::AddJsonItem(Id)) {
        return false;
    }
    return JsonWork::WriteJsonItem(Id, isPurchared, isUsed);
}

}  // namespace sneaky

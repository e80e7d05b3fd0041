/*
 * Finds an upgrade row by scanning for its level: with rows 1 to 3, level 9 gets row 3.
 */
#include "src/save/UpgradeData.h"

#include "engine/log/Log.h"

namespace zb {

const Data& UpgradeData::GetData(int level) const {
    for (const Data& d : datas)
        if (d.level == level) return d;
    if (datas.empty()) {
        // Static because the function returns a reference, which must outlive the call.
        static const Data none{};
        Log::Error("UpgradeData.GetData: the table is empty");
        return none;
    }
    return datas.back();
}

}  // namespace zb

#pragma once
// The six victory conditions as rows that tie their controls and their reference dates
// together, always walked in this order: conquest, cultural 20K, cultural 100K, diplomatic,
// domination, space race.

#include <array>
#include <string_view>

#include "gamedata/GameTable.h"
#include "ui/WindowModel.h"

namespace ombrel {

struct VictoryRow {
    std::string_view (GameRow::*referenceDate)() const;
    Label WindowModel::*referenceLabel;
    DropDownList WindowModel::*overrideList;
    DropDownList WindowModel::*finishList;
    Label WindowModel::*resultLabel;
};

inline constexpr std::array<VictoryRow, 6> kVictoryRows{{
    {&GameRow::GameConquestDate, &WindowModel::lblConquest, &WindowModel::ddConquest,
     &WindowModel::ddConquestFinish, &WindowModel::lblConquestScore},
    {&GameRow::Game20KDate, &WindowModel::lbl20K, &WindowModel::dd20K, &WindowModel::dd20KFinish,
     &WindowModel::lbl20KScore},
    {&GameRow::Game100KDate, &WindowModel::lbl100K, &WindowModel::dd100K,
     &WindowModel::dd100KFinish, &WindowModel::lbl100KScore},
    {&GameRow::GameDiplomaticDate, &WindowModel::lblDiplomatic, &WindowModel::ddDiplomatic,
     &WindowModel::ddDiplomaticFinish, &WindowModel::lblDiplomaticScore},
    {&GameRow::GameDominationDate, &WindowModel::lblDomination, &WindowModel::ddDomination,
     &WindowModel::ddDominationFinish, &WindowModel::lblDominationScore},
    {&GameRow::GameSpaceDate, &WindowModel::lblSpace, &WindowModel::ddSpace,
     &WindowModel::ddSpaceFinish, &WindowModel::lblSpaceScore},
}};

}  // namespace ombrel

/*
 * Compares the counts of a map with the hardware limits and words the result. JudgeBudget fills a
 * BudgetVerdict with one BudgetLimit per figure, and the verdict's methods derive totals, excess
 * and text from these on demand. Nothing is cached, so a changed count or offset shows at once in
 * every text.
 */
#include "export/BudgetVerdict.h"

#include "export/VideoMemoryPlan.h"

namespace brixa::exporting {

std::string BudgetLimit::text() const {
    std::string text = std::to_string(used()) + " of " + std::to_string(limit);
    // The total before this already includes the offset; the phrase only explains it, so a zero
    // offset is left out.
    if (offset > 0)
        text += " with " + offsetName + " " + std::to_string(offset);
    if (over() > 0)
        text += ", over by " + std::to_string(over());
    return text;
}

bool BudgetVerdict::withinBudget() const {
    if (palettes.over() > 0)
        return false;
    for (const BudgetLimit& group : tileGroups) {
        if (group.over() > 0)
            return false;
    }
    for (const BudgetLimit& limit : deepLimits) {
        if (limit.over() > 0)
            return false;
    }
    return true;
}

std::string BudgetVerdict::overText() const {
    std::string text;
    // Limits that are kept add nothing, so an empty result means the same as withinBudget(). The
    // line break goes in front of later entries, which leaves none at the end.
    auto add = [&text](const BudgetLimit& limit) {
        if (limit.over() == 0)
            return;
        if (!text.empty())
            text += "\n";
        text += limit.name + ": " + limit.text();
    };
    add(palettes);
    for (const BudgetLimit& group : tileGroups)
        add(group);
    for (const BudgetLimit& limit : deepLimits)
        add(limit);
    return text;
}

std::string BudgetVerdict::statusText() const {
    std::string text = "Tiles";
    const auto addFigures = [&text](const BudgetLimit& figures) {
        text += std::to_string(figures.used());
        text += '/';
        text += std::to_string(figures.limit);
    };
    // With two groups this reads "Tiles 612/1024 40/768  Palettes 9/16". The 256-colour limits are
    // not shown here.
    for (const BudgetLimit& group : tileGroups) {
        text += ' ';
        addFigures(group);
    }
    text += "  Palettes ";
    addFigures(palettes);
    return text;
}

int BudgetVerdict::tileRoom(int group) const {
    // Group 2 falls back to the first entry when the map is not grouped. At least one entry must
    // exist, which JudgeBudget ensures but a default-made verdict does not. A tile offset of 1000
    // leaves room for 24 tiles in group 1, and an offset above the limit gives a negative room.
    const BudgetLimit& limit = tileGroups[group == 2 && tileGroups.size() > 1 ? 1 : 0];
    return limit.limit - limit.offset;
}

namespace {

void addDeepLimits(const HardwareBudget& budget, BudgetVerdict& verdict) {
    using model::BackgroundKind;
    const struct {
        BackgroundKind kind;
        const char* name;
        int limit;
    } kinds[] = {{BackgroundKind::Regular8, "Unique 256-colour tiles", kMaxTiles},
                 {BackgroundKind::Affine, "Unique affine tiles", kMaxAffineTiles}};
    bool deep = false;
    for (const auto& kind : kinds) {
        // A kind the map does not use adds no limit, so deepLimits stays empty for maps with
        // 16-colour layers only.
        if (!budget.kindUsed(kind.kind))
            continue;
        deep = true;
        const std::string name = kind.name;
        if (budget.groupingUsed()) {
            // The offset is 0 in all the 256-colour limits: the export's bank and tile offsets are
            // not applied to them.
            verdict.deepLimits.push_back(
                {name + " in group 1", budget.tileCount(kind.kind, 1), 0, kind.limit, ""});
            verdict.deepLimits.push_back(
                {name + " in group 2", budget.tileCount(kind.kind, 2), 0, kind.limit, ""});
        } else {
            verdict.deepLimits.push_back({name, budget.tileCount(kind.kind, 1), 0, kind.limit, ""});
        }
    }
    // Added once after the loop, because regular and affine 256-colour layers share one palette.
    if (deep)
        verdict.deepLimits.push_back({"256-colour palette colours",
                                      budget.deepPaletteCount() * kPaletteColours, 0,
                                      kDeepPaletteColours, ""});
}

} // namespace

BudgetVerdict JudgeBudget(const HardwareBudget& budget, const BudgetOffsets& offsets) {
    BudgetVerdict verdict;
    // The values follow the field order of BudgetLimit: name, count, offset, limit, offset name.
    // The three numbers are all int, so the compiler would not notice a swap.
    verdict.palettes = {"Unique palettes", budget.paletteCount(), offsets.paletteBankOffset,
                        kMaxPalettes, "bank offset"};
    if (budget.groupingUsed()) {
        verdict.tileGroups.push_back({"Unique tiles in group 1", budget.tileCount(1),
                                      offsets.tileIndexOffset, kMaxTiles, "tile offset"});
        verdict.tileGroups.push_back(
            {"Unique tiles in group 2", budget.tileCount(2), 0, kMaxGroup2Tiles, ""});
    } else {
        verdict.tileGroups.push_back({"Unique tiles", budget.tileCount(1), offsets.tileIndexOffset,
                                      kMaxTiles, "tile offset"});
    }
    addDeepLimits(budget, verdict);
    return verdict;
}

} // namespace brixa::exporting

// The "Settings" section: what start-up installs, and what every reader falls
// back to when a value is missing.

#include "base/SettingsTable.h"

#include "fakes/MemorySettings.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace brixa::base {
namespace {

using Value = std::variant<int, std::string>;

// One write as it reached the store. The comparison covers all three fields, and a variant also
// compares which type it holds, so the int 0 is never equal to an empty string.
struct Written {
    std::string section;
    std::string key;
    Value value;
    friend bool operator==(const Written&, const Written&) = default;
};

// Keeps the order of writes, which the in-memory store does not.
class RecordingSettings : public testing::MemorySettings {
public:
    void writeInt(const std::string& section, const std::string& key, int value) override {
        // The write is noted first and then passed on, so the store still answers later reads with
        // it.
        writes.push_back({section, key, value});
        MemorySettings::writeInt(section, key, value);
    }
    void writeString(const std::string& section, const std::string& key,
                     const std::string& value) override {
        writes.push_back({section, key, value});
        MemorySettings::writeString(section, key, value);
    }
    std::vector<Written> writes;
};

TEST(SettingsTableTest, FirstStartInstallsTheStartupValuesInOrder) {
    // The store starts empty, so no existing value can keep a default from being written.
    RecordingSettings store;
    InstallDefaultSettings(store);

    // Order matters, since the writes are compared by index. Values built from three parts hold
    // the first part in the lowest byte: 255 | 200 << 8 | 26 << 16 is 0x1AC8FF, as the shifts bind
    // tighter than the bars.
    const std::vector<std::pair<std::string, Value>> expected{
        {"CollisionTileColor", 0x00FFFF},
        {"BrushWarningColor", 0x0000FF},
        {"MapGridColor", 0xFFFFFF},
        {"MapSelectionColor", 0x00FFFF},
        {"MapDrawSelectionColor", 0x0000FF},
        {"CollisionFocusColor", 255 | 200 << 8 | 26 << 16},
        {"CollisionActiveColor", 255 | 128 << 8 | 26 << 16},
        {"CollisionInactiveColor", 0 | 178 << 8 | 200 << 16},
        {"MapFocusColor", 80 | 200 << 8 | 255 << 16},
        {"MapActiveColor", 255 | 26 << 8 | 26 << 16},
        {"MapInactiveColor", 0 | 60 << 8 | 200 << 16},
        {"TileGridColor", 0xFFFFFF},
        {"TileSelectionColor", 0x00FFFF},
        {"TileDrawSelectionColor", 0x0000FF},
        {"TilesetFocusColor", 80 | 200 << 8 | 255 << 16},
        {"TilesetActiveColor", 255 | 26 << 8 | 26 << 16},
        {"TilesetInactiveColor", 0 | 60 << 8 | 200 << 16},
        {"BrushAlphaValue", 11},
        {"LayerAlphaValue", 8},
        {"CollisionLayerAlphaValue", 8},
        {"DefMapPath", std::string()},
        {"UseDefMapPath", 0},
        {"DefTilesetPath", std::string()},
        {"UseDefTilesetPath", 0},
        {"ScreenWidth", 240},
        {"ScreenHeight", 160},
    };
    // This has to stop the test when the counts differ, because the loop indexes the writes by the
    // expected count and would read past the end of a shorter list.
    ASSERT_EQ(store.writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(store.writes[i], (Written{"Settings", expected[i].first, expected[i].second}))
            << "write " << i;
}

TEST(SettingsTableTest, StartupKeepsValuesThatExist) {
    testing::MemorySettings store;
    // Two numbers and a string are stored before the install and differ from what it would write,
    // so an overwrite would show. ScreenHeight is left out to prove that gaps are still filled
    // beside existing values.
    store.writeInt("Settings", "ScreenWidth", 320);
    store.writeString("Settings", "DefMapPath", "/home/maps");
    store.writeInt("Settings", "MapGridColor", 0x123456);
    InstallDefaultSettings(store);
    // The fallbacks given to these reads differ from the expected values, so a lost entry cannot
    // pass for a kept one.
    EXPECT_EQ(store.readInt("Settings", "ScreenWidth", 0), 320);
    EXPECT_EQ(store.readString("Settings", "DefMapPath", ""), "/home/maps");
    EXPECT_EQ(store.readInt("Settings", "MapGridColor", 0), 0x123456);
    EXPECT_EQ(store.readInt("Settings", "ScreenHeight", 0), 160);
}

TEST(SettingsTableTest, ReadersFallBackToTheTableDefaults) {
    const testing::MemorySettings empty;
    // Nothing is installed into this store and it is const, so each result can come only from the
    // defaults in the table.
    const std::vector<std::pair<Setting, int>> ints{
        {Setting::MapGrid, 1},         {Setting::TileGrid, 0},     {Setting::MapGridAlpha, 1},
        {Setting::TileGridAlpha, 1},   {Setting::GbaMask, 0},      {Setting::CenteredView, 0},
        {Setting::ShowLayerBounds, 1}, {Setting::UndoLevels, -1},  {Setting::Units1A, 0},
        {Setting::Units1B, 0},         {Setting::HasCollision, 1}, {Setting::HasEntity, 0},
        {Setting::UseLayer2, 0},       {Setting::UseLayer3, 0},    {Setting::Units2A, 0},
        {Setting::Units2B, 0},         {Setting::Units3A, 0},      {Setting::Units3B, 0},
        {Setting::BankOffset, 0},      {Setting::TileOffset, 0},   {Setting::Saturation, 100},
        {Setting::Luminance, 100},     {Setting::UndoMemory, 256},
    };
    for (const auto& [id, value] : ints)
        EXPECT_EQ(ReadSettingInt(empty, id), value) << Definition(id).name;

    // These defaults are text even where they look like numbers, and the comparison is by
    // spelling: "2.0" would not match "2.000000".
    const std::vector<std::pair<Setting, std::string>> strings{
        {Setting::LastMapPath, ""},         {Setting::LastTilesetPath, ""},
        {Setting::ClearColor, "0 0 0 0"},   {Setting::MapPageScale, "2.0"},
        {Setting::TilePageScale, "2.0"},    {Setting::Layer1Name, "BG_Layer0"},
        {Setting::DefMapWidth, "128"},      {Setting::DefMapHeight, "64"},
        {Setting::Layer2Name, "BG_Layer1"}, {Setting::Layer3Name, "BG_Layer2"},
        {Setting::Parallax2A, "0.5"},       {Setting::Parallax2B, "0.5"},
        {Setting::Parallax3A, "0.25"},      {Setting::Parallax3B, "0.25"},
    };
    for (const auto& [id, value] : strings)
        EXPECT_EQ(ReadSettingString(empty, id), value) << Definition(id).name;
}

TEST(SettingsTableTest, KeysAreSpelledAsStoredAndEachOnce) {
    // A changed spelling would leave values already stored under the old key unread.
    EXPECT_STREQ(Definition(Setting::GbaMask).name, "GBA_Mask");
    EXPECT_STREQ(Definition(Setting::ClearColor).name, "ClearColor");
    // Starting j after i compares each pair once and no entry with itself. Two settings with one
    // name would share a single stored value, each overwriting the other.
    for (std::size_t i = 0; i < kSettingsTable.size(); ++i)
        for (std::size_t j = i + 1; j < kSettingsTable.size(); ++j)
            EXPECT_STRNE(kSettingsTable[i].name, kSettingsTable[j].name);
}

TEST(SettingsTableTest, ReaderDefaultAndWritesGoToTheSettingsSection) {
    testing::MemorySettings store;
    // The table default for MapGrid is 1, so getting 0 from an empty store shows that a default
    // passed by the caller takes precedence.
    EXPECT_EQ(ReadSettingInt(store, Setting::MapGrid, 0), 0);
    WriteSettingString(store, Setting::MapPageScale, "3.000000");
    WriteSettingInt(store, Setting::UndoLevels, 12);
    // Reading through the store itself checks the section and the key as written, which a matching
    // mistake in the setting reader and writer could otherwise hide.
    EXPECT_EQ(store.readString("Settings", "MapPageScale", ""), "3.000000");
    // Neither the fallback 0 nor the table's -1 equals 12, so the number must come from the store.
    EXPECT_EQ(ReadSettingInt(store, Setting::UndoLevels, 0), 12);
}

} // namespace
} // namespace brixa::base

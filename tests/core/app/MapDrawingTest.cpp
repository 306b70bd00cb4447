/*
 * Checks when the map is drawn in software rather than through OpenGL, and how that choice
 * survives in the settings. One test runs a table of choices and renderer names through
 * DrawsInSoftware; the other writes and reads the choice through in-memory settings.
 */
#include "app/MapDrawing.h"

#include "fakes/MemorySettings.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

TEST(MapDrawing, SoftwareWhereOpenGLRunsOnTheCpuOrTheUserSaysSo) {
    struct Case {
        MapDrawing drawing;
        const char* renderer;
        bool software;
    };
    // The AMD name contains "LLVM 15.0.6" just as the llvmpipe one does, so matching on LLVM alone
    // would wrongly send a real graphics card to software.
    const Case cases[] = {
        {MapDrawing::Automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {MapDrawing::Automatic, "Gallium 0.4 on softpipe", true},
        {MapDrawing::Automatic, "Mesa DRI swrast", true},
        {MapDrawing::Automatic, "Software Rasterizer", true},
        {MapDrawing::Automatic, "", true}, // no OpenGL at all
        {MapDrawing::Automatic, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {MapDrawing::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {MapDrawing::Software, "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
        {MapDrawing::OpenGL, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " / " + std::to_string(int(c.drawing)));
        EXPECT_EQ(DrawsInSoftware(c.drawing, c.renderer), c.software);
    }
}

TEST(MapDrawing, StoredChoiceIsRememberedAndOddValuesMeanAutomatic) {
    testing::MemorySettings settings;
    EXPECT_EQ(ReadMapDrawing(settings), MapDrawing::Automatic);
    WriteMapDrawing(settings, MapDrawing::Software);
    EXPECT_EQ(ReadMapDrawing(settings), MapDrawing::Software);
    WriteMapDrawing(settings, MapDrawing::OpenGL);
    EXPECT_EQ(ReadMapDrawing(settings), MapDrawing::OpenGL);
    // Written past WriteMapDrawing, so values outside the enumeration reach the reader. The
    // previous choice was OpenGL, so Automatic here cannot be a leftover.
    for (const int odd : {-1, 3, 99}) {
        settings.writeInt("Settings", "MapDrawing", odd);
        EXPECT_EQ(ReadMapDrawing(settings), MapDrawing::Automatic) << odd;
    }
}

} // namespace
} // namespace brixa::app

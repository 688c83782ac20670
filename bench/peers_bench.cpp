// Our DrawConsole beside Dear ImGui turning the same screen of console cells
// into vertices: one AddText per colour run, and one per cell; and beside
// memset of the bytes DrawConsole writes, the machine's limit. Run with
// random interleaving (make bench-peers), so each shares the machine alike.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/bench_kernel.h"
#include "kernel/console/screen_vertex.h"

namespace {

// The visible lines of the console, newest at the bottom, as the renderer
// walks them.
struct ScreenOfCells {
    ScreenOfCells(const CConsole& console, uint32_t visibleLines) {
        uint32_t line = console.ring.viewLine;
        for (uint32_t drawn = 0; drawn < visibleLines; ++drawn, --line) {
            const uint16_t* cells = console.ring.LineCells(line);
            if (cells[0] == 0) break;
            lines.emplace_back(cells, cells + console.ring.lineWidth);
        }
    }
    std::vector<std::vector<uint16_t>> lines;
};

class ImGuiScene {
public:
    ImGuiScene() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->AddFontDefault();
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiScene() { ImGui::DestroyContext(); }

    // One frame: the text of every line into the foreground list, then
    // Render, which finishes the vertices.
    template <typename AddLine>
    void Frame(const ScreenOfCells& screen, AddLine addLine) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImDrawList* list = ImGui::GetForegroundDrawList();
        float y = 692;
        for (const std::vector<uint16_t>& line : screen.lines) {
            addLine(*list, line, y);
            y -= 10;
        }
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
};

ImU32 ImGuiColour(uint16_t cell) {
    const uint32_t argb = CConsole::ColourOfCode(static_cast<uint8_t>(cell >> 8));
    return IM_COL32(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
}

// Every frame's text changed, so every frame writes all of it, as the peers do.
void BM_Peers_QuorvelDrawConsole(benchmark::State& state) {
    BenchRenderer bench(100);
    for (auto _ : state) {
        ++bench.console->ring.textChanges;
        bench.renderer.DrawConsole();
    }
}
BENCHMARK(BM_Peers_QuorvelDrawConsole)->Unit(benchmark::kMicrosecond);

void BM_Peers_ImGuiAddTextPerColourRun(benchmark::State& state) {
    BenchRenderer bench(100);
    const ScreenOfCells screen(*bench.console, bench.renderer.Layout().visibleLines);
    ImGuiScene scene;
    char text[ConsoleText::kCellCount];
    for (auto _ : state) {
        scene.Frame(screen, [&](ImDrawList& list, const std::vector<uint16_t>& line, float y) {
            size_t column = 0;
            while (column < line.size() && line[column] != 0 && line[column] != 0x000A) {
                const size_t start = column;
                const uint16_t colourCode = line[column] >> 8;
                size_t length = 0;
                while (column < line.size() && line[column] != 0 && line[column] != 0x000A &&
                       line[column] >> 8 == colourCode)
                    text[length++] = static_cast<char>(line[column++] & 0xFF);
                list.AddText(ImVec2(static_cast<float>(start * 8), y), ImGuiColour(line[start]), text, text + length);
            }
        });
    }
}
BENCHMARK(BM_Peers_ImGuiAddTextPerColourRun)->Unit(benchmark::kMicrosecond);

void BM_Peers_ImGuiAddTextPerCell(benchmark::State& state) {
    BenchRenderer bench(100);
    const ScreenOfCells screen(*bench.console, bench.renderer.Layout().visibleLines);
    ImGuiScene scene;
    for (auto _ : state) {
        scene.Frame(screen, [&](ImDrawList& list, const std::vector<uint16_t>& line, float y) {
            for (size_t column = 0; column < line.size() && line[column] != 0 && line[column] != 0x000A; ++column) {
                const char character = static_cast<char>(line[column] & 0xFF);
                list.AddText(ImVec2(static_cast<float>(column * 8), y), ImGuiColour(line[column]), &character,
                             &character + 1);
            }
        });
    }
}
BENCHMARK(BM_Peers_ImGuiAddTextPerCell)->Unit(benchmark::kMicrosecond);

// The machine's limit for the same work: memset of the bytes one DrawConsole
// writes, in pieces of the font's batch buffer, as its locks hand them out.
void BM_Peers_MemsetSameBytes(benchmark::State& state) {
    BenchRenderer bench(100);
    bench.renderer.DrawConsole();
    const uint64_t bytes = bench.device.ListVertices() * kScreenVertexStride;
    constexpr size_t kPiece = TextureFont::kBatchVertices * kScreenVertexStride;
    std::vector<uint8_t> buffer(kPiece);
    for (auto _ : state) {
        for (uint64_t done = 0; done < bytes; done += kPiece) {
            std::memset(buffer.data(), static_cast<int>(done), std::min<uint64_t>(kPiece, bytes - done));
            benchmark::ClobberMemory();
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Peers_MemsetSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

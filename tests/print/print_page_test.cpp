// The printed pages drawn into enhanced metafiles of an A4 page at 600 dpi and read back record
// by record: the texts and bars the printer gets. The first two pages of each tool are also
// played into bitmaps in build/screenshots/ for a person to look at.
#include <windows.h>

#include <cstdio>
#include <map>

#include "print_test_support.h"
#include "ui/print_win32.h"
#include "ui_test_support.h"

namespace {

struct RecordedText {
    std::u16string text;
    int x, y;
    bool operator==(const RecordedText&) const = default;
};

struct RecordedFill {
    RECT rect;
    std::uint32_t rgb;
};

struct Recording {
    std::vector<RecordedText> texts;
    std::vector<RecordedFill> fills;
    std::map<DWORD, std::uint32_t> brushes;  // object index to 0xRRGGBB
    std::uint32_t brush = 0xFFFFFFFF;
};

std::uint32_t rgbOf(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

int CALLBACK readRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    auto& recording = *reinterpret_cast<Recording*>(data);
    const auto* bytes = reinterpret_cast<const BYTE*>(record);
    switch (record->iType) {
        case EMR_EXTTEXTOUTW: {
            const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const auto* chars = reinterpret_cast<const char16_t*>(bytes + text->emrtext.offString);
            recording.texts.push_back({std::u16string(chars, text->emrtext.nChars),
                                       static_cast<int>(text->emrtext.ptlReference.x),
                                       static_cast<int>(text->emrtext.ptlReference.y)});
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            const auto* brush = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record);
            recording.brushes[brush->ihBrush] = rgbOf(brush->lb.lbColor);
            break;
        }
        case EMR_SELECTOBJECT: {
            const DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
            if (auto found = recording.brushes.find(object); found != recording.brushes.end())
                recording.brush = found->second;
            break;
        }
        case EMR_BITBLT: {
            const auto* blit = reinterpret_cast<const EMRBITBLT*>(record);
            recording.fills.push_back(
                {{blit->xDest, blit->yDest, blit->xDest + blit->cxDest, blit->yDest + blit->cyDest},
                 recording.brush});
            break;
        }
        default:
            break;
    }
    return 1;
}

// A metafile whose frame is the page: played into a rectangle, the page fills it.
struct PageMetafile {
    HENHMETAFILE file = nullptr;
    PageMetafile(const PaperGeometry& paper, const PrintPage& page, const PrintFonts& fonts) {
        HDC screen = GetDC(nullptr);
        // The frame in hundredths of a millimetre of the reference device, the screen.
        const RECT frame{0, 0,
                         MulDiv(paper.pageWidth, GetDeviceCaps(screen, HORZSIZE) * 100,
                                GetDeviceCaps(screen, HORZRES)),
                         MulDiv(paper.pageHeight, GetDeviceCaps(screen, VERTSIZE) * 100,
                                GetDeviceCaps(screen, VERTRES))};
        ReleaseDC(nullptr, screen);
        HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, L"Orvel-1\0print test\0");
        drawPrintPage(dc, page, fonts);
        file = CloseEnhMetaFile(dc);
    }
    PageMetafile(const PageMetafile&) = delete;
    PageMetafile& operator=(const PageMetafile&) = delete;
    ~PageMetafile() { DeleteEnhMetaFile(file); }

    Recording read() const {
        Recording recording;
        EnumEnhMetaFile(nullptr, file, readRecord, &recording, nullptr);
        return recording;
    }
};

// The metafile played at 150 dpi into a 24-bit bitmap file.
void writePicture(const PageMetafile& metafile, const PaperGeometry& paper,
                  const std::string& path) {
    const int width = MulDiv(paper.pageWidth, 150, paper.dpiX);
    const int height = MulDiv(paper.pageHeight, 150, paper.dpiY);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PlayEnhMetaFile(dc, metafile.file, &all);
    GdiFlush();
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + stride * height;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(pixels, stride, height, out);
        std::fclose(out);
    } else {
        ADD_FAILURE() << "cannot write " << path;
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

struct ToolCase {
    ToolKind tool;
    Language language;
};

}  // namespace

// Each tool's pages on A4 at 600 dpi: the metafile holds exactly the laid-out texts at their
// places, every cell once and whole in order on its page, inside the printable area; the
// planner's bars lie in the timeline column in the two colours.
TEST(PrintPage, MetafilesHoldEveryCellOnItsPage) {
    const std::string folder = std::string(ORVEL_SOURCE_DIR) + "/build/screenshots";
    CreateDirectoryA((std::string(ORVEL_SOURCE_DIR) + "/build").c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const ToolCase& c : {ToolCase{ToolKind::Stock, Language::Russian},
                              ToolCase{ToolKind::Payments, Language::Kazakh},
                              ToolCase{ToolKind::Plan, Language::English}}) {
        SCOPED_TRACE(toolKey(c.tool));
        ToolScope tool(c.tool, c.language);
        DocumentState document = printedDocument(c.tool, 60);
        document.currentDocument.tables[0][1][c.tool == ToolKind::Plan ? 1 : 0] =
            "An uncommonly long name that does not fit its column";
        StateScope state(std::move(document));
        const PaperGeometry paper = paperOf(210, 297, 600);
        const PrintFonts fonts(paper.dpiY);
        HDC measuring = CreateCompatibleDC(nullptr);
        const std::vector<PrintPage> pages =
            layoutPages(buildShown(), measuring, fonts, paper, printedAtText(2026, 12, 20, 16, 42));
        DeleteDC(measuring);
        ASSERT_GE(pages.size(), 2u);

        std::vector<std::u16string> allTexts;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const PageMetafile metafile(paper, pages[p], fonts);
            const Recording recording = metafile.read();
            std::vector<RecordedText> laidOut;
            for (const PrintStep& step : pages[p].steps)
                if (step.kind == PrintStep::Text) laidOut.push_back({step.text, step.x, step.y});
            EXPECT_EQ(recording.texts, laidOut);
            for (const RecordedText& text : recording.texts) {
                EXPECT_GE(text.x, 0);
                EXPECT_GE(text.y, 0);
                EXPECT_LT(text.x, paper.printableWidth);
                EXPECT_LT(text.y, paper.printableHeight);
                allTexts.push_back(text.text);
            }
            EXPECT_EQ(
                std::count(allTexts.begin(), allTexts.end(),
                           pageNumberText(static_cast<int>(p) + 1, static_cast<int>(pages.size()))),
                1);

            if (c.tool == ToolKind::Plan) {
                // One bar per report row of the page, inside the timeline column's track.
                std::size_t bars = 0, tracks = 0;
                for (std::size_t i = 0; i < recording.fills.size(); ++i) {
                    if (recording.fills[i].rgb != 0xE3ECE1) continue;
                    ++tracks;
                    ASSERT_LT(i + 1, recording.fills.size());
                    const RecordedFill& bar = recording.fills[i + 1];
                    const RECT& track = recording.fills[i].rect;
                    EXPECT_TRUE(bar.rgb == 0x13654D || bar.rgb == 0xC18225);
                    EXPECT_GE(bar.rect.left, track.left);
                    EXPECT_LE(bar.rect.right, track.right);
                    if (bar.rgb == 0x13654D || bar.rgb == 0xC18225) ++bars;
                }
                std::size_t reportRows = 0;
                for (const RecordedText& text : recording.texts)
                    if (text.text.starts_with(u"Task ") && text.x < paper.pageWidth / 3)
                        ++reportRows;
                EXPECT_EQ(tracks, bars);
                // The task names appear in both tables; the report's rows have the bars.
                EXPECT_LE(tracks, reportRows);
                if (p == 0) {
                    EXPECT_GT(tracks, 0u);  // the report, and its timeline, come first
                }
            }
            if (p < 2) {
                writePicture(
                    metafile, paper,
                    folder + "/print-" + toolKey(c.tool) + "-" + std::to_string(p + 1) + ".bmp");
            }
        }

        // Every cell in order across the pages, whole: the long name on its lines one after
        // another; nothing ends in an ellipsis.
        const std::vector<std::u16string> cells = printedCells();
        std::size_t next = 0;
        std::u16string partial;
        for (const std::u16string& text : allTexts) {
            EXPECT_EQ(text.find(u'…'), std::u16string::npos) << toUtf8(text);
            if (next == cells.size()) continue;
            const std::u16string joined = partial.empty() ? text : partial + u" " + text;
            if (joined == cells[next]) {
                ++next;
                partial.clear();
            } else {
                partial = cells[next].starts_with(joined + u" ") ? joined : u"";
            }
        }
        EXPECT_EQ(next, cells.size());
        // A text that only one cell holds is drawn once.
        for (const std::u16string name : {u"Product 17", u"PAY-17", u"T17"})
            if (std::count(cells.begin(), cells.end(), name) == 1) {
                EXPECT_EQ(std::count(allTexts.begin(), allTexts.end(), name), 1);
            }
    }
}

// A device context that is no printer prints nothing and says so; the document stays as it was.
TEST(PrintPage, ADeviceThatIsNoPrinterFailsWithTheMessage) {
    ToolScope tool(ToolKind::Stock, Language::English);
    StateScope state(printedDocument(ToolKind::Stock, 3));
    const Snapshot before = snapshot();
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(userErrorOf([memory] { printOnDevice(buildShown(), memory, {}); }),
              "The document could not be printed. Check the printer and try again.");
    DeleteDC(memory);
    EXPECT_EQ(snapshot(), before);
}

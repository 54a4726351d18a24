// The picture frames of the user functions: numbered pictures that expressions draw on, load, save and
// filter, each shown in a floating window that reports the mouse over it. The frames live here, in the
// engine, and are changed only with the engine lock held; the windows are views that the window side
// brings up to date on the window thread after being told that something changed.
#pragma once
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

class UserFunctions;
class UCFastMath;

inline constexpr int kPixMaxSide = 2048;
// Each frame is a top-level window: beyond this many the window system would suffer long before a patch
// gained anything from them.
inline constexpr int kPixMaxFrames = 64;
inline constexpr int kPixDefaultWidth = 320;
inline constexpr int kPixDefaultHeight = 240;
inline constexpr std::int32_t kPixRed = 255;
inline constexpr QRgb kPixBlank = 0xFFFFFFFF;  // the colour of every new picture

// Colours of the functions are red + 256 x green + 65536 x blue.
inline QRgb toRgb(std::int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
inline std::int32_t fromRgb(QRgb rgb) {
    return static_cast<std::int32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// The settings that drawing keeps per frame.
struct PixPen {
    int drawMode = 13;  // binary raster operation 1..16; 13 copies the pen
    int penStyle = 0;   // 0 solid .. 6 inside frame
    int penWidth = 1;
    std::int32_t penColor = 0;
    std::int32_t fillColor = 0;
    int fillStyle = 1;  // 0 solid, 1 transparent, 2..7 hatches
    int patternStyle = 0;
    std::int32_t patternColor = 0;
    std::int32_t patternBack = kPixBlank & 0xFFFFFF;
    int shapeStyle = 0;  // border style of shapes, as pen styles
    int shapeBack = 0;   // 0 filled back, otherwise transparent
    float shapeWidth = 1.0f;
    std::int32_t shapeColor = 0;
    float bandWidth = 0.0f;
    std::int32_t bandInner = 0;
    std::int32_t bandOuter = 0;
    float shadowX = 0.0f;
    float shadowY = 0.0f;
    std::int32_t shadowColor = 0x808080;
    // The font is made when text is drawn, as a font needs the application's font database.
    QString fontName = QStringLiteral("Arial");
    double fontSize = 8.0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    double fontColor = 0.0;
};

struct PixFrame {
    int id = 0;  // unique for the program's run, so that the window side can tell a new frame from an old one
    QImage picture;  // null until first used
    bool shown = false;
    bool onTop = false;
    bool autoRepaint = true;
    bool moved = false;  // left and top were set; otherwise the window side places the window
    int left = 0, top = 0;  // window position, pixels
    int width = kPixDefaultWidth, height = kPixDefaultHeight;  // the window's picture area, pixels
    QString toolTip;
    bool recordCursor = false;
    PixPen pen;
    // Pixels that effects leave alone, one byte per pixel of the picture; empty for none.
    std::vector<std::uint8_t> region;

    // What the window reports of the mouse.
    std::int16_t Freeze = 0;
    float MouseX = 0, MouseY = 0, RawX = 0, RawY = 0;
    std::int16_t MouseButton = 0, MouseShift = 0, MouseFlag = 0;
    std::int16_t PDrawFlag = 0;
    std::string PSaveFile;
    float OriginX = 0, OriginY = 0, LastX = 0, LastY = 0;
    std::vector<std::int16_t> GuidePoints = std::vector<std::int16_t>(1, 0);
    std::int32_t GuideCount = 0;
};

// Told whenever a frame changed in a way its window shows; called with the engine lock held, from any
// thread, so an implementation only queues work for the window thread.
class PixWindowSide {
public:
    virtual ~PixWindowSide() = default;
    virtual void framesChanged() = 0;
};

struct PixPalette {
    std::vector<std::int32_t> colours;
    std::int16_t columns = 0, rows = 0, cell = 0, last = 0;
};

class PixFrames {
public:
    explicit PixFrames(Engine& engine);

    // Sets the sizes and pen colour, defines PSX and PSY and the functions, and leaves one fresh frame.
    void RegisterPixFunctions(UCFastMath& parser);
    // Every frame goes with its window; one fresh, hidden frame is left.
    void UnloadPixFrames();
    void patchCleared() { UnloadPixFrames(); }
    void AddFrame();
    // Frames from `count` on go with their windows.
    void truncate(int count);
    void UpdateScaleVars();

    PixFrame& current() { return frames_[static_cast<std::size_t>(CurFrame)]; }
    PixFrame* frame(int index);
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const std::vector<PixFrame>& frames() const { return frames_; }
    // The picture of a frame, made at the window's size on first use.
    QImage& picture(PixFrame& f);

    // Window size and picture from the frame size, and back.
    void PixSetSize(PixFrame& f);
    void Pix2Frame(PixFrame& f, double flag);
    void Frame2Pix(PixFrame& f);

    // The mouse over a frame's window, in pixels of its picture area; press returns false when the window
    // should be dragged instead.
    bool mousePressed(int id, int button, int shift, int x, int y);
    void mouseMoved(int id, int button, int shift, int x, int y);
    void mouseReleased(int id, int button, int shift, int x, int y);
    // What the window did by itself: moved, resized, closed by the user, stay-on-top toggled.
    void windowMoved(int id, int left, int top);
    void windowResized(int id, int width, int height);
    void windowClosed(int id);
    void toggleOnTop(int id);

    // A frame changed: its window is brought up to date; with `picture`, only when it repaints by itself.
    void changed(PixFrame& f, bool picture = false);
    void setWindowSide(PixWindowSide* side) { side_ = side; }
    void setScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }

    // Where a picture, guide or palette file lives: the default folder maps to the user's graphics folder.
    std::filesystem::path filePath(std::string_view folder, std::string_view name) const;

    Engine& engine;
    std::int16_t CurFrame = 0;
    std::int16_t FrameWidth = kPixDefaultWidth;
    std::int16_t FrameHeight = kPixDefaultHeight;
    std::int32_t PenColor = kPixRed;
    int PSXHandle = -1, PSYHandle = -1;
    int screenWidth_ = 0, screenHeight_ = 0;

    // The remembered text of PixText.
    std::string TextState;
    float TextX = 0, TextY = 0;

    // Palettes and guides outlive registrations and patches.
    std::array<PixPalette, 10> Palettes;
    std::array<std::vector<std::int16_t>, 128> Guides;
    std::array<std::int32_t, 128> GuideLast{};

private:
    PixFrame* byId(int id);
    void SaveGuideFile(PixFrame& f);

    std::vector<PixFrame> frames_;
    UCFastMath* parser_ = nullptr;
    PixWindowSide* side_ = nullptr;
    int nextId_ = 1;
};

// Registers the picture functions for the library: the last step of its registration.
void RegisterPixFunctions(UserFunctions& library);

}  // namespace veltmark::userfunc

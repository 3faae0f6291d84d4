// The debug windows with Dear ImGui: the context, the input glue and the widgets.
#include "platform/sdl/imgui_debug_gui.h"

#include "platform/sdl/imgui_sdl_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace sdl {
namespace {

constexpr float kFontSize = 14.0f;
// Room left after a field for a button on its line.
constexpr float kRoomAfterField = 64.0f;
constexpr float kTooltipScale = 0.85f;
const ImVec4 kWarningText{1.0f, 0.35f, 0.3f, 1.0f};

// Fills ImGui's table from its own keys to SDL scancodes. take_event stores key states by
// scancode, so both must use the same numbering.
void MapImGuiKeys(ImGuiIO& io) {
    // Sized by ImGuiKey_COUNT: surplus entries would not compile, while a missing one would leave
    // a zeroed pair that overwrites the mapping of key 0, which is Tab.
    const std::array<std::pair<ImGuiKey, SDL_Scancode>, ImGuiKey_COUNT> keys = {{
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},
        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
        {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
        {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},
        {ImGuiKey_Z, SDL_SCANCODE_Z},
    }};
    for (const auto& [key, scancode] : keys) {
        io.KeyMap[key] = scancode;
    }
}

// Gives ImGui's button index, which also indexes held_ and pressed_. Other buttons give -1, which
// callers must test before indexing.
int ImGuiMouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Makes an owned, null-terminated copy, because a string_view need not end in a null and ImGui's
// calls take C strings.
std::string ImGuiText(std::string_view text) {
    return std::string(engine::shown_text(text));
}

} // namespace

// Sets up the context, then the fonts, the style and last the renderer. Frames are not started
// here but by the first begin_window.
ImGuiDebugGui::ImGuiDebugGui(SDL_Window* window, SDL_Renderer* renderer,
                             const std::filesystem::path& font_file)
    : window_(window), sdl_renderer_(renderer) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // windows start where their owner places them, nothing is written
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.BackendPlatformName = "florimbo_sdl";
    io.BackendRendererName = "florimbo_sdl_geometry";
    MapImGuiKeys(io);
    std::error_code error;
    // The error_code overload keeps a file system error from throwing; a path that is no regular
    // file simply leads to the default font.
    if (!font_file.empty() && std::filesystem::is_regular_file(font_file, error)) {
        io.Fonts->AddFontFromFileTTF(font_file.string().c_str(), kFontSize);
    }
    if (io.Fonts->Fonts.empty()) {
        io.Fonts->AddFontDefault();
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6.0f;
    style.FrameRounding = 4.0f;
    style.Colors[ImGuiCol_WindowBg].w = 1.0f; // the game's texts must not show through
    renderer_ = std::make_unique<ImGuiSdlRenderer>(renderer);
}

// The renderer goes while its context is still alive and current; the context is destroyed last.
ImGuiDebugGui::~ImGuiDebugGui() {
    use_context();
    renderer_.reset();
    ImGui::DestroyContext(context_);
}

void ImGuiDebugGui::use_context() const {
    ImGui::SetCurrentContext(context_);
}

// Tests against the rectangles of the last drawn frame, edges included, because events arrive
// before the next frame has laid its windows out.
bool ImGuiDebugGui::over_window(float x, float y) const {
    return std::any_of(window_rects_.begin(), window_rects_.end(), [&](const SDL_FRect& rect) {
        return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
    });
}

// Feeds one SDL event to ImGui and returns true when the debug windows keep it, so that the game
// should not act on it. Mouse events that SDL makes from touches are left alone.
bool ImGuiDebugGui::take_event(const SDL_Event& event) {
    use_context();
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        io.MousePos =
            ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // A drag that began on a window stays with it even when the pointer leaves the rectangle.
        return pointer_kept_ || over_window(io.MousePos.x, io.MousePos.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        io.MousePos =
            ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        button_x_ = io.MousePos.x;
        button_y_ = io.MousePos.y;
        const int button = ImGuiMouseButton(event.button.button);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A button takes its click on the frame that sees the release, so the release holds the
        // pointer there for that frame too, whatever motion the window system reports between.
        button_at_frames_ = down ? std::max(button_at_frames_, 1) : 2;
        if (button >= 0) {
            held_[button] = down;
            // Remembers a press until ensure_frame has reported it, even if the release comes
            // first and clears held_.
            pressed_[button] = pressed_[button] || down;
        }
        if (down) {
            // A press on a window is the window's, and so is the release that ends it.
            pointer_kept_ = pointer_kept_ || over_window(io.MousePos.x, io.MousePos.y);
            return pointer_kept_;
        }
        // The answer is taken before the flag is cleared, so the release that ends a press on a
        // window is still kept from the game. The flag falls only once left, right and middle are
        // all up.
        const bool kept = pointer_kept_;
        if (!held_[0] && !held_[1] && !held_[2]) {
            pointer_kept_ = false;
        }
        return kept;
    }
    case SDL_MOUSEWHEEL: {
        if (!over_window(io.MousePos.x, io.MousePos.y)) {
            return false;
        }
        // Flipped wheels report the opposite sign, so both axes are turned back. Amounts add up
        // until ImGui uses them in a frame.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        io.MouseWheel += static_cast<float>(event.wheel.y) * flip;
        io.MouseWheelH += static_cast<float>(event.wheel.x) * flip;
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode code = event.key.keysym.scancode;
        // Scancodes beyond ImGui's array are skipped rather than written past its end.
        if (code >= 0 && code < static_cast<int>(std::size(io.KeysDown))) {
            io.KeysDown[code] = event.type == SDL_KEYDOWN;
        }
        const Uint16 mods = event.key.keysym.mod;
        io.KeyShift = (mods & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mods & KMOD_CTRL) != 0;
        io.KeyAlt = (mods & KMOD_ALT) != 0;
        io.KeySuper = (mods & KMOD_GUI) != 0;
        // Key state is recorded either way, but the event is withheld from the game only while an
        // ImGui field wants text.
        return typing_;
    }
    case SDL_TEXTINPUT:
        if (typing_) {
            io.AddInputCharactersUTF8(event.text.text);
        }
        return typing_;
    default:
        return false;
    }
}

// Starts the ImGui frame on the first window of a game frame; later calls return at once until
// draw closes it. A game frame without windows therefore starts none.
void ImGuiDebugGui::ensure_frame() {
    if (in_frame_) {
        return;
    }
    use_context();
    ImGuiIO& io = ImGui::GetIO();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    int pixels_wide = 0;
    int pixels_high = 0;
    SDL_GetRendererOutputSize(sdl_renderer_, &pixels_wide, &pixels_high);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // The scale is pixels per window unit: a window 800 wide with 1600 pixels of output gives 2. A
    // size of zero keeps the former scale and avoids dividing by zero.
    if (width > 0 && height > 0) {
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(pixels_wide) / width,
                                            static_cast<float>(pixels_high) / height);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no predecessor and counts as a sixtieth of a second. The lower bound
    // below keeps the step above zero, as ImGui requires.
    const double elapsed = last_counter_ == 0
                               ? 1.0 / 60.0
                               : static_cast<double>(now - last_counter_) /
                                     static_cast<double>(SDL_GetPerformanceFrequency());
    io.DeltaTime = static_cast<float>(std::max(elapsed, 1e-4));
    last_counter_ = now;
    // A click that went down and up between two frames still counts as one.
    for (int i = 0; i < 3; ++i) {
        // pressed_ is cleared here, so a click already released reads as down for this frame and
        // as up in the next.
        io.MouseDown[i] = held_[i] || pressed_[i];
        pressed_[i] = false;
    }
    // ... and it lands where it was made, wherever the pointer moved after it in that time.
    if (button_at_frames_ > 0) {
        io.MousePos = ImVec2(button_x_, button_y_);
        --button_at_frames_;
    }
    // end_window refills this list during the frame; window_rects_ keeps the old rectangles for
    // hit tests until draw replaces them.
    frame_rects_.clear();
    ImGui::NewFrame();
    in_frame_ = true;
}

// Ends the frame that ensure_frame began and paints it. All begin and end calls must be paired by
// then.
void ImGuiDebugGui::draw() {
    // No window was opened since the last draw, so the old rectangles are dropped; otherwise
    // clicks would still be held back where a window used to be.
    if (!in_frame_) {
        shown_ = false;
        window_rects_.clear();
        return;
    }
    use_context();
    ImGui::Render();
    renderer_->render(*ImGui::GetDrawData());
    in_frame_ = false;
    shown_ = true;
    // From here on, events are tested against the windows just drawn.
    window_rects_ = frame_rects_;
    const ImGuiIO& io = ImGui::GetIO();
    // Known only after the widgets have run, so it governs the events that come before the next
    // frame.
    typing_ = io.WantTextInput;
    if (typing_ && SDL_IsTextInputActive() == SDL_FALSE) {
        SDL_StartTextInput();
    }
}

// Opens a window whose title bar is as high as drag_strip. end_window must follow, as ImGui::Begin
// needs its End whatever it returns.
void ImGuiDebugGui::begin_window(std::string_view title, engine::ui::Vec2 position,
                                 engine::ui::Vec2 size, float drag_strip) {
    ensure_frame();
    ImGuiStyle& style = ImGui::GetStyle();
    // The title bar, by which the window is dragged, is the font's height and twice this.
    style.FramePadding.y = std::max(1.0f, (drag_strip - ImGui::GetFontSize()) / 2.0f);
    // The position counts only the first time, so a window the user dragged stays put; the size is
    // imposed each frame.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_Always);
    ImGui::Begin(ImGuiText(title).c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
}

void ImGuiDebugGui::end_window() {
    // Read before End, while this window is still the current one; a dragged window thus reports
    // its new place.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    frame_rects_.push_back({position.x, position.y, size.x, size.y});
    ImGui::End();
}

void ImGuiDebugGui::begin_region(std::string_view id, float bottom) {
    // The region runs from the cursor down to bottom, in window coordinates: with the cursor at 50
    // and bottom at 300 it is 250 high. It never gets lower than 20.
    const float height = std::max(20.0f, bottom - ImGui::GetCursorPosY());
    ImGui::BeginChild(ImGuiText(id).c_str(), ImVec2(0.0f, height), false);
}

void ImGuiDebugGui::end_region() {
    // Called whatever BeginChild returned, as ImGui demands for child windows.
    ImGui::EndChild();
}

void ImGuiDebugGui::label(std::string_view text, bool warning) {
    if (warning) {
        ImGui::PushStyleColor(ImGuiCol_Text, kWarningText);
    }
    const std::string shown = ImGuiText(text);
    // Drawn unformatted, so a percent sign in the text stays a plain character.
    ImGui::TextUnformatted(shown.c_str());
    if (warning) {
        ImGui::PopStyleColor();
    }
}

bool ImGuiDebugGui::button(std::string_view label, bool warning) {
    if (warning) {
        ImGui::PushStyleColor(ImGuiCol_Text, kWarningText);
    }
    const bool pressed = ImGui::Button(std::string(label).c_str());
    if (warning) {
        // Each pushed colour needs its pop, or the warning colour would run on into later widgets.
        ImGui::PopStyleColor();
    }
    return pressed;
}

// Places the button in window coordinates by moving the cursor, so widgets after it continue from
// there.
bool ImGuiDebugGui::button_at(std::string_view label, engine::ui::Rect place) {
    ImGui::SetCursorPos(ImVec2(place.x, place.y));
    return ImGui::Button(std::string(label).c_str(), ImVec2(place.width, place.height));
}

void ImGuiDebugGui::label_at(std::string_view text, engine::ui::Rect place) {
    ImGui::SetCursorPos(ImVec2(place.x, place.y));
    ImGui::SetWindowFontScale(kTooltipScale);
    ImGui::PushTextWrapPos(place.x + place.width);
    const std::string shown = ImGuiText(text);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopTextWrapPos();
    // The scale belongs to the window, not to the call, so it is set back for the widgets that
    // follow.
    ImGui::SetWindowFontScale(1.0f);
}

// Edits value through a fixed buffer and returns true in frames where the text changed. A field
// holds at most 255 bytes.
bool ImGuiDebugGui::text_field(std::string_view label, std::string& value, bool secret) {
    const std::string shown = ImGuiText(label);
    if (!shown.empty()) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(shown.c_str());
        ImGui::SameLine();
    }
    ImGui::SetNextItemWidth(std::max(60.0f, ImGui::GetContentRegionAvail().x - kRoomAfterField));
    std::array<char, 256> buffer{};
    // One byte stays free for the terminating null, which the zeroed buffer already holds: 300
    // bytes are cut to 255. value itself is left whole until the user edits it.
    const std::size_t length = std::min(value.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), value.data(), length);
    // ImGui hides what follows "##" but uses it as the identity, so the label is not drawn twice.
    // Fields in one window need different labels.
    const std::string id = "##" + std::string(label);
    const bool changed = ImGui::InputText(id.c_str(), buffer.data(), buffer.size(),
                                          secret ? ImGuiInputTextFlags_Password : 0);
    if (changed) {
        value = buffer.data();
    }
    return changed;
}

// Draws the names in one row and returns the index clicked in this frame, or selected unchanged;
// the caller keeps the choice.
int ImGuiDebugGui::toolbar(std::string_view id, const std::vector<std::string>& names,
                           int selected) {
    int chosen = selected;
    // Puts the names under this toolbar's id, so two toolbars may use the same names.
    ImGui::PushID(std::string(id).c_str());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        const int index = static_cast<int>(i);
        // Without a size a Selectable would fill the rest of the line and leave no room for the
        // next name.
        const ImVec2 size = ImGui::CalcTextSize(names[i].c_str());
        if (ImGui::Selectable(names[i].c_str(), index == selected, 0, size)) {
            chosen = index;
        }
    }
    ImGui::PopID();
    return chosen;
}

void ImGuiDebugGui::same_line() {
    ImGui::SameLine();
}

void ImGuiDebugGui::separator() {
    ImGui::Separator();
}

// Refers to the widget drawn just before, so it has to be called directly after it.
bool ImGuiDebugGui::hovered() {
    return ImGui::IsItemHovered();
}

// Remembers whether the table really opened. ImGui refuses one that is clipped, and no headers
// means no columns; rows and the end are then skipped.
void ImGuiDebugGui::begin_table(std::string_view id, const std::vector<std::string>& headers) {
    table_open_ = !headers.empty() &&
                  ImGui::BeginTable(std::string(id).c_str(), static_cast<int>(headers.size()),
                                    ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg);
    if (!table_open_) {
        return;
    }
    for (const std::string& header : headers) {
        ImGui::TableSetupColumn(header.c_str());
    }
    ImGui::TableHeadersRow();
}

void ImGuiDebugGui::table_row(const std::vector<std::string>& cells) {
    if (!table_open_) {
        return;
    }
    ImGui::TableNextRow();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // False for a column that is not visible, whose text is then not laid out.
        if (ImGui::TableSetColumnIndex(static_cast<int>(i))) {
            ImGui::TextWrapped("%s", cells[i].c_str()); // a long news body wraps in its cell
        }
    }
}

void ImGuiDebugGui::end_table() {
    // EndTable may only follow a BeginTable that returned true.
    if (table_open_) {
        ImGui::EndTable();
        table_open_ = false;
    }
}

} // namespace sdl

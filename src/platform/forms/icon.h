#pragma once

namespace korlith::forms {

/// The pictures of buttons and grid cells.
enum class Icon {
    Add,
    Attach,
    /// To the last row of a list.
    Bottom,
    Close,
    Cross,
    Delete,
    Down,
    Edit,
    First,
    Folder,
    Help,
    Last,
    Magnifier,
    Mail,
    Next,
    /// A grey disk: only an older revision has a file.
    OlderFile,
    Preview,
    Previous,
    Print,
    PrintShop,
    /// A blue disk.
    Save,
    SpellCheck,
    Spreadsheet,
    Tick,
    /// To the first row of a list.
    Top,
    Up,
    Upload,
    WebPage,
    ZoomIn,
    ZoomOut,
};

} // namespace korlith::forms

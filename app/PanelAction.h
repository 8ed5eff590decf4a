#pragma once

namespace vorlinde {

// What each button of the main screen's tool panel does, in the panel's order from left to
// right.
enum class PanelAction {
    Save,
    Print,
    ZoomIn,
    ZoomOut,
    SelectAnnotations,
    Select,
    Crop,
    Read,
    AdjustImage,
    RotateRight,
    RotateLeft,
    FitToWindow,
    ActualSize,
    Freehand,
    Highlight,
    Line,
    Box,
    FilledBox,
    Text,
    Note,
    DeleteAnnotations,
};

}  // namespace vorlinde

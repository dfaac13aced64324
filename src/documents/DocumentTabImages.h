#pragma once

// The pictures of the four document-tab states: indexes into the main window's
// tab image list imgFiles, 0 when the picture is missing.
struct DocumentTabImages
{
    int tabimage_new = 0;        // new, unchanged
    int tabimage_newchange = 0;  // new, modified
    int tabimage_open = 0;       // file, unchanged
    int tabimage_openchange = 0; // file, modified
};

// The one instance, set once at start-up by mdlLoad::LoadTabImages. Tests
// reset it by assigning DocumentTabImages{}.
DocumentTabImages &documentTabImages();

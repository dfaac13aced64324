#include "projects/quProjectElement.h"

#include "core/ProgramSettings.h"

quProjectElement::quProjectElement()
    : ParserFolder(programSettings().parserfolder)
    , ParserSubFolder(programSettings().parsersubfolder)
    , ExpandedLoad(programSettings().expandedload)
{
}

quProjectElement::~quProjectElement()
{
    Children.Clear();
    Project = nullptr;
    Parent = nullptr;
}

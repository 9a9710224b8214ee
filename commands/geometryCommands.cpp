// The generic ::c commands that do no model work: the rounded-rectangle
// outline, label line coordinates and the release of the temporary strings.
#include "tcl/commandFrame.h"
#include "commands/genericCommands.h"

#include "patterns/geometry/labelPositioning.h"
#include "patterns/geometry/roundedRectangle.h"

WM_DEFINE_COMMAND(roundedRectanglePoints, 5, (VLInt, VLInt, VLInt, VLInt, VLInt),
                  [](const VLInt& x1, const VLInt& y1, const VLInt& x2, const VLInt& y2,
                     const VLInt& radius) {
                    return roundedRectanglePoints(x1.get(), y1.get(), x2.get(), y2.get(),
                                                  radius.get());
                  });

WM_DEFINE_COMMAND(cleanupTemp, 0, (), []() { cleanupTemp(); });

WM_DEFINE_COMMAND(abscoord2linecoord, 4, (VLPoint, VLPoint, VLPoint, VLPoint),
                  [](const VLPoint& start, const VLPoint& end, const VLPoint& size,
                     const VLPoint& corner) {
                    return absCoordToLineCoord(start, end, size, corner);
                  });

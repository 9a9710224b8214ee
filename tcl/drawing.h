// Drawing routines the views share: connection lines with their editing
// handles, the standard resizer, clickable objects, texts fitted to a width
// and attributes with a default. The definition-table key of a model
// element is tcl/definitionKey.h's.
#ifndef WM_TCL_DRAWING_H
#define WM_TCL_DRAWING_H

#include "tcl/BasicTypes.h"

// A line from one drawn region to another, through the intermediate points
// stored in the holder (null: none, and no editing handles), each moved by
// the offset. Equal regions give a small loop below the region. Returns the
// points drawn.
VLPointArray drawConnectionLine(const VLObjectPointer& element, const VLRegion& from,
                                const VLRegion& to, const VLList& options, const VLPoint& offset,
                                const VLObjectPointer& holder);

// A closed polygon through the stored points (plus the offset), with a
// handle on every corner and every edge.
VLPointArray drawConnectionPolygon(const VLObjectPointer& element, const VLObjectPointer& holder,
                                   const VLList& options, const VLPoint& offset);

// An orthogonal line; the holder keeps "v" or "h" (the first direction)
// followed by the alternating coordinates of the bends.
VLPointArray drawPartedConnectionLine(const VLObjectPointer& element, const VLRegion& from,
                                      const VLRegion& to, const VLList& options,
                                      const VLPoint& offset, const VLObjectPointer& holder);

// A resizer on the region that sets the size holder (nothing when it is null).
void createStandardResizer(const VLObjectPointer& sizeHolder, const VLRegion& region);

// Clickable objects with the standard click command "vlDraw::clickFkt_std"
// (the third form takes its own click command).
VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLList& options2, const VLObjectPointer& target);
VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLObjectPointer& target);
VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLObjectPointer& target, const VLList& clickCommand);

// The text, or its longest start followed by ".." that fits the maximum
// width; an empty value when nothing fits or the height does not.
VLString fitTextToWidth(const VLString& text, const VLString& font, const VLPoint& maxSize);

// The attribute's value, or the default when it reads empty.
VLValue getAttrOrDefault(const VLObjectPointer& element, const VLString& name, const VLValue& dflt);

VLObjectPointer toObjectPointer(const VLObjectPointer& p);

#endif

// The labels of the root view's page, action and global-frame boxes (the
// element's simple name) and of an external link's row (its name and url,
// in the link colour).
#include "views/rootView/labels.h"

namespace rootView {

namespace {
const char *const boxNameFont = "_standard";
const char *const boxNameColour = "black";
const char *const linkColour = "#b4c1de";

// An external link's label shows a role of the link: visit 1 reads its
// current value; visit 2 draws it for the link being drawn.
template <class N>
VisContainerPosition2 *measureLinkLabel(NODEPTR node, ObservedType *role, const char *fontKey,
                                        const char *container) {
  N *n = static_cast<N *>(node);
  n->role = role;
  VLString value(n->role->getValue());
  startLabel(n, fontKey);
  return finishLabel(n, value, container);
}
}  // namespace

// label rule, container
#define WM_BOX_NAME_LABEL(rule, container)                                                     \
  void _VS1##rule(NODEPTR n, const rt::Out &out) {                                             \
    out.put<VisContainerPosition2 *>(0,                                                        \
                                     measureNameLabel(static_cast<_TP##rule *>(n), boxNameFont, \
                                                      container));                             \
  }                                                                                            \
  void _VS2##rule(NODEPTR node, const rt::Out &) {                                             \
    _TP##rule *n = static_cast<_TP##rule *>(node);                                             \
    drawLabel(n, n->owner, labelGivenSize, labelGivenPosition, boxNameColour);                 \
  }
WM_BOX_NAME_LABEL(prootView_WebPage_name, "name")
WM_BOX_NAME_LABEL(prootView_WebAction_name, "name")
WM_BOX_NAME_LABEL(prootView_GlobalFrame_name, "name")
#undef WM_BOX_NAME_LABEL

// label rule, role getter of the link, font key, container
#define WM_LINK_LABEL(rule, getter, fontKey, container)                                     \
  void _VS1##rule(NODEPTR n, const rt::Out &out) {                                          \
    out.put<VisContainerPosition2 *>(                                                       \
        0, measureLinkLabel<_TP##rule>(n, (*enclosingLinkTargetExternElement)->getter(),    \
                                       fontKey, container));                                \
  }                                                                                         \
  void _VS2##rule(NODEPTR node, const rt::Out &) {                                          \
    drawLabel(static_cast<_TP##rule *>(node), *enclosingElementHandle, labelGivenSize,      \
              labelGivenPosition, linkColour);                                              \
  }
WM_LINK_LABEL(prootView_LinkTargetExtern_name, get_name, "_standard -underline 1", "linkName")
WM_LINK_LABEL(prootView_LinkTargetExtern_url, get_url, "_standard", "url")
#undef WM_LINK_LABEL

}  // namespace rootView

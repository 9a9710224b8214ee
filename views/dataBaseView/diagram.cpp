// The database diagram: the database's pattern with its title and its two
// areas, the data sources' and the modifications', each with a caption of
// what it takes, whose boxes a solver of each area places without overlap
// (writing moved positions back to the model) before anything is drawn.
#include "views/dataBaseView/frame.h"

#include "tcl/drawing.h"
#include "tcl/modelPoint.h"

namespace dataBaseView {

namespace {
// The diagram's place on the canvas.
const VLPoint diagramOrigin(10, 10);
const int boxSpacing = 10;

// The title: "DB name user@host:port", each part only where its role holds
// a value (a port of 0 is none), with the separators of the parts there: a
// new database shows "DB", named "DB club", with its server "DB club
// club@127.0.0.1:3306".
VLString titleOf(MEDataBase* db) {
  const std::string name = textOf(db->get_name()), user = textOf(db->get_userName()),
                    host = textOf(db->get_hostName());
  std::string port = textOf(db->get_port());
  if (port == "0") port.clear();
  std::string server = user;
  if (!host.empty()) server += (user.empty() ? "" : "@") + host;
  if (!port.empty()) server += ":" + port;
  std::string title = "DB";
  if (!name.empty()) title += " " + name;
  if (!server.empty()) title += " " + server;
  return VLString(title.c_str());
}
}  // namespace

// The whole diagram: the title and the areas measured (the areas place their
// boxes), the pattern laid out and drawn at the diagram's origin, then the
// title, the data-source area (its boxes store their regions, then draw with
// their connections) and the modification area.
void _VS1pdataBaseView_DataBase(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpdataBaseView_DataBase, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingDataBaseElement, rt::firstVisit);
  RunRegionsScope regions;
  rt::Provide<VLRegion> diagram(enclosingDiagramRegion, &n->region);
  n->titleText = titleOf(n->element);
  diagramTitleText = n->titleText;
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n.node(), entries,
                  {Sym::dataBaseView_DataBase_setSize, Sym::dataBaseView_DataBase_modifySetSize});
  layOutBoxOf(n.node(), TDataBaseDrawingInstance, entries);
  drawBoxIn(n.node(), diagramOrigin, n->naturalSize);
  Visit(VS2MAP, child<Sym::dataBaseView_DataBase_userName>(n.node()));
  auto* sources = child<Sym::dataBaseView_DataBase_dataSources>(n.node());
  Visit(VS2MAP, sources);
  n->region = VLRegion(diagramOrigin, n->naturalSize);
  Visit(VS3MAP, sources);
  Visit(VS2MAP, child<Sym::dataBaseView_DataBase_dataSourceModifications>(n.node()));
  VisitChildren<Sym::dataBaseView_DataBase_setSize, Sym::dataBaseView_DataBase_modifySetSize>(
      VS1MAP, n.node());
}

// ------------------------------------------------------------ the title

void _VS1pdataBaseView_DataBase_userName(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpdataBaseView_DataBase_userName*>(node);
  n->owner = *enclosingElementHandle;
  startLabel(n, "_standard");
  out.put<VisContainerPosition2*>(0, finishLabel(n, diagramTitleText, "dbinfos"));
}

void _VS2pdataBaseView_DataBase_userName(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpdataBaseView_DataBase_userName*>(node);
  drawLabel(n, n->owner, VLKEPT("#b4c1de"));
}

// ------------------------------------------------------------ the areas

namespace {
// What differs between the two areas, the words of its caption (what it
// takes) among them.
struct Area {
  const char* sizeRole;
  const char* container;
  AggregateRelation* (*role)();
  const char* caption;
};
const Area sourcesArea = {"setSize", "dataSources",
                          [] { return (*enclosingDataBaseElement)->get_dataSources(); },
                          "tables and queries (filters, limits, joins)"};
const Area modificationsArea = {
    "modifySetSize", "modifications",
    [] { return (*enclosingDataBaseElement)->get_dataSourceModifications(); },
    "modifications (inserts, updates, deletes)"};

// Visit 1: the boxes register with a solver of the area, which places them;
// the area is its stored size, grown to hold every box. Answers the area's
// entry for the diagram's pattern.
template <class N>
VisContainerPosition2* measureArea(NODEPTR node, const Area& a) {
  N* n = static_cast<N*>(node);
  VLPoint extent = placeAreaElements(n, enclosingAreaSolver, a.sizeRole, boxSpacing);
  n->inset = VLPoint(0, 0);
  n->size = modelPoint(tclProc::c::getValue(n->sizeRole)).maxWith(extent).maxWith(VLPoint(0, 0));
  return partEntry(n, n->size, a.container);
}

// Visit 2: the area's insertion region, resizer and caption, then the
// boxes' visit 3.
template <class N>
void drawArea(NODEPTR node, const Area& a) {
  N* n = static_cast<N*>(node);
  drawAreaCaption(n->owner, drawPlacementArea(n, VLObjectPointer(a.role())), VLString(a.caption));
  visitAreaElements(n, enclosingAreaOrigin, enclosingAreaSolver, VS3MAP);
}
}  // namespace

void _VS1pdataBaseView_DataBase_dataSources(NODEPTR n, const rt::Out& out) {
  out.put<VisContainerPosition2*>(
      0, measureArea<_TPpdataBaseView_DataBase_dataSources>(n, sourcesArea));
}
void _VS2pdataBaseView_DataBase_dataSources(NODEPTR n, const rt::Out&) {
  drawArea<_TPpdataBaseView_DataBase_dataSources>(n, sourcesArea);
}
// Visit 3: the query boxes draw, once every data source has its region.
void _VS3pdataBaseView_DataBase_dataSources(NODEPTR node, const rt::Out&) {
  visitAreaElements(static_cast<_TPpdataBaseView_DataBase_dataSources*>(node), enclosingAreaOrigin,
                    enclosingAreaSolver, VS4MAP);
}

void _VS1pdataBaseView_DataBase_dataSourceModifications(NODEPTR n, const rt::Out& out) {
  out.put<VisContainerPosition2*>(
      0, measureArea<_TPpdataBaseView_DataBase_dataSourceModifications>(n, modificationsArea));
}
void _VS2pdataBaseView_DataBase_dataSourceModifications(NODEPTR n, const rt::Out&) {
  drawArea<_TPpdataBaseView_DataBase_dataSourceModifications>(n, modificationsArea);
}

}  // namespace dataBaseView

// A web application holding the elements its required roles need (a root
// zone, navigation bar, style sheet, meta information and database), made
// the way the scripts' ::wm::newElement makes them: for the root view's tests.
#ifndef WM_TESTS_VIEWS_ROOTVIEW_COMPLETEAPPLICATION_H
#define WM_TESTS_VIEWS_ROOTVIEW_COMPLETEAPPLICATION_H

#include "model/modelGen.h"

inline MEWebApplication* completeApplication() {
  MEWebApplication* app = new MEWebApplication;
  app->get_webZone()->insertAtEnd(new MERootWebZone);
  app->get_navigationBar()->insertAtEnd(new MENavigationBar);
  app->get_styleSheet()->insertAtEnd(new MEStyleSheet);
  app->get_meta()->insertAtEnd(new MEMetaInformation);
  app->get_database()->insertAtEnd(new MEDataBase);
  return app;
}

// A root holding the application.
inline MERoot* rootOf(MEWebApplication* app) {
  MERoot* root = new MERoot;
  root->get_webApp()->insertAtEnd(app);
  return root;
}

#endif

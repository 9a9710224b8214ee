// The processors' hooks and the twelve start functions.
//
// A processor that is part of the build says so with the compile definition
// WM_HAVE_<processor> on wm_core and defines P::hooks (model/BUILDERS.md);
// the model then points P::modelHooks at it. A processor that is not built
// keeps null hooks, and its start function fails with an error value.
#include "model/modelGen.h"

#ifdef WM_HAVE_codeGen
#define WM_HOOKS_codeGen (&codeGen::hooks)
#else
#define WM_HOOKS_codeGen nullptr
#endif
#ifdef WM_HAVE_dataBaseView
#define WM_HOOKS_dataBaseView (&dataBaseView::hooks)
#else
#define WM_HOOKS_dataBaseView nullptr
#endif
#ifdef WM_HAVE_dbSelectView
#define WM_HOOKS_dbSelectView (&dbSelectView::hooks)
#else
#define WM_HOOKS_dbSelectView nullptr
#endif
#ifdef WM_HAVE_fcDlg
#define WM_HOOKS_fcDlg (&fcDlg::hooks)
#else
#define WM_HOOKS_fcDlg nullptr
#endif
#ifdef WM_HAVE_globalFrameView
#define WM_HOOKS_globalFrameView (&globalFrameView::hooks)
#else
#define WM_HOOKS_globalFrameView nullptr
#endif
#ifdef WM_HAVE_metaInformation
#define WM_HOOKS_metaInformation (&metaInformation::hooks)
#else
#define WM_HOOKS_metaInformation nullptr
#endif
#ifdef WM_HAVE_navigationBarView
#define WM_HOOKS_navigationBarView (&navigationBarView::hooks)
#else
#define WM_HOOKS_navigationBarView nullptr
#endif
#ifdef WM_HAVE_rootView
#define WM_HOOKS_rootView (&rootView::hooks)
#else
#define WM_HOOKS_rootView nullptr
#endif
#ifdef WM_HAVE_sspDlg
#define WM_HOOKS_sspDlg (&sspDlg::hooks)
#else
#define WM_HOOKS_sspDlg nullptr
#endif
#ifdef WM_HAVE_stylesheetView
#define WM_HOOKS_stylesheetView (&stylesheetView::hooks)
#else
#define WM_HOOKS_stylesheetView nullptr
#endif
#ifdef WM_HAVE_webActionView
#define WM_HOOKS_webActionView (&webActionView::hooks)
#else
#define WM_HOOKS_webActionView nullptr
#endif
#ifdef WM_HAVE_webPageView
#define WM_HOOKS_webPageView (&webPageView::hooks)
#else
#define WM_HOOKS_webPageView nullptr
#endif

namespace {

// The state of one processor between runs.
struct ProcessorState {
    int firstRun = 1;     // cleared by the first start, whatever its outcome
    bool running = false;
};

// Marks a processor as running for the length of one run, also when the run
// throws.
struct RunningMark {
    bool& flag;
    explicit RunningMark(bool& f) : flag(f) { flag = true; }
    ~RunningMark() { flag = false; }
};

template <class Root, class Node>
void runProcessor(const char* name, const wm::ProcessorHooks<Node>* hooks, ProcessorState& state,
                  Root* root, Node* (GeneratedLanguageObject::*builder)(),
                  Node* (*build)(GeneratedLanguageObject*)) {
    if (!hooks || (!hooks->run && (!hooks->initTree || !hooks->freeTree || !hooks->makeRoot || !hooks->evaluate)))
        wm::missingBuilder(name, root ? root->getClassName() : "", false);
    if (state.running) {
        // The processor's tree and evaluation state belong to the run under
        // way; a start from inside it is refused and touches neither.
        throw VLString(VLString("Processor "), VLString(VLString(name), " is already running"));
    }
    if (!root) throw VLString(VLString("Processor "), VLString(VLString(name), " has no root element"));
    RunningMark mark(state.running);
    if (hooks->run) {
        state.firstRun = 0;
        hooks->run(root, build);
        return;
    }
    if (state.firstRun)
        hooks->initTree();
    else
        hooks->freeTree();
    state.firstRun = 0;
    Node* tree = (static_cast<GeneratedLanguageObject*>(root)->*builder)();
    Node* top = hooks->makeRoot(tree);
    hooks->evaluate(top);
}

}  // namespace

#define WM_PROCESSOR(P, Root)                                                        \
    namespace P {                                                                    \
    const ModelHooks* modelHooks = WM_HOOKS_##P;                                     \
    }                                                                                \
    namespace {                                                                      \
    ProcessorState state_##P;                                                        \
    }                                                                                \
    void runProcessor_##P(ME##Root* root) {                                          \
        runProcessor(#P, P::modelHooks, state_##P, root, &GeneratedLanguageObject::buildTree_##P, \
                     +[](GeneratedLanguageObject* r) { return r->buildTree_##P(); });            \
    }
#include "model/processors.def"

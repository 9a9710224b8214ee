// Small preprocessor helpers for the code that is expanded from the tables
// model/metamodel.def and model/processors.def.
#ifndef WM_MODEL_MACROTOOLS_H
#define WM_MODEL_MACROTOOLS_H

#define WM_CAT(a, b) WM_CAT_I(a, b)
#define WM_CAT_I(a, b) a##b
#define WM_STR(a) WM_STR_I(a)
#define WM_STR_I(a) #a
// WM_UNPAREN (x, y) gives x, y.
#define WM_UNPAREN(...) __VA_ARGS__

// WM_IF(c)(text): text when c is 1, nothing when c is 0.
#define WM_IF(c) WM_CAT(WM_IF_, c)
#define WM_IF_1(...) __VA_ARGS__
#define WM_IF_0(...)

// WM_NOT(c), WM_AND(a, b) over 0 and 1.
#define WM_NOT(c) WM_NOT_I(c)
#define WM_NOT_I(c) WM_NOT_##c
#define WM_NOT_0 1
#define WM_NOT_1 0
#define WM_AND(a, b) WM_AND_I(a, b)
#define WM_AND_I(a, b) WM_AND_##a##b
#define WM_AND_00 0
#define WM_AND_01 0
#define WM_AND_10 0
#define WM_AND_11 1

// WM_SAME_PROCESSOR(P, Q): 1 when P and Q are the same processor name, else
// 0. Used to pick one processor's rows, for example
//     #define WM_BUILDS(T, P) WM_IF(WM_SAME_PROCESSOR(P, rootView))(...)
#define WM_SAME_PROCESSOR(p, q) WM_SAME_PROCESSOR_I(p, q)
#define WM_SAME_PROCESSOR_I(p, q) WM_PROBE_TEST(WM_SAME_PROCESSOR_##p##_##q)
#define WM_PROBE_TEST(...) WM_PROBE_SECOND(__VA_ARGS__, 0, ~)
#define WM_PROBE_SECOND(a, b, ...) b

// One line per processor of model/processors.def (the table test checks that
// all twelve are here).
#define WM_SAME_PROCESSOR_codeGen_codeGen ~, 1
#define WM_SAME_PROCESSOR_dataBaseView_dataBaseView ~, 1
#define WM_SAME_PROCESSOR_dbSelectView_dbSelectView ~, 1
#define WM_SAME_PROCESSOR_fcDlg_fcDlg ~, 1
#define WM_SAME_PROCESSOR_globalFrameView_globalFrameView ~, 1
#define WM_SAME_PROCESSOR_metaInformation_metaInformation ~, 1
#define WM_SAME_PROCESSOR_navigationBarView_navigationBarView ~, 1
#define WM_SAME_PROCESSOR_rootView_rootView ~, 1
#define WM_SAME_PROCESSOR_sspDlg_sspDlg ~, 1
#define WM_SAME_PROCESSOR_stylesheetView_stylesheetView ~, 1
#define WM_SAME_PROCESSOR_webActionView_webActionView ~, 1
#define WM_SAME_PROCESSOR_webPageView_webPageView ~, 1

#endif

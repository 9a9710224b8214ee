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
//     #define WM_RULE(T, P, Children) WM_IF(WM_SAME_PROCESSOR(P, rootView))(...)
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

// ---------------------------------------------------------------------------
// Sequences: (a)(b, c)(d) is a sequence of three elements, each a
// parenthesised list. WM_SEQ_EACH(m, d, seq) gives m(d, a) m(d, b, c)
// m(d, d): the macro m with the data d for each element, at most 24
// elements (more fail to compile: WM_SEQ_EACH_25 is not defined).
// WM_SEQ_EACH_INNER is the same for at most 8 elements, for a sequence
// inside an element of another one (a macro does not expand inside its own
// expansion).
#define WM_SEQ_EAT(...)
#define WM_SEQ_HEAD(seq) WM_SEQ_HEAD_I(WM_SEQ_HEAD_A seq)
#define WM_SEQ_HEAD_I(...) WM_SEQ_HEAD_II(__VA_ARGS__)
#define WM_SEQ_HEAD_II(head, ...) head
#define WM_SEQ_HEAD_A(...) (__VA_ARGS__), WM_SEQ_EAT
#define WM_SEQ_TAIL(seq) WM_SEQ_EAT seq
#define WM_SEQ_SIZE(seq) WM_CAT(WM_SEQ_SIZE_, WM_SEQ_COUNT_0 seq)
#define WM_SEQ_COUNT_0(...) WM_SEQ_COUNT_1
#define WM_SEQ_COUNT_1(...) WM_SEQ_COUNT_2
#define WM_SEQ_COUNT_2(...) WM_SEQ_COUNT_3
#define WM_SEQ_COUNT_3(...) WM_SEQ_COUNT_4
#define WM_SEQ_COUNT_4(...) WM_SEQ_COUNT_5
#define WM_SEQ_COUNT_5(...) WM_SEQ_COUNT_6
#define WM_SEQ_COUNT_6(...) WM_SEQ_COUNT_7
#define WM_SEQ_COUNT_7(...) WM_SEQ_COUNT_8
#define WM_SEQ_COUNT_8(...) WM_SEQ_COUNT_9
#define WM_SEQ_COUNT_9(...) WM_SEQ_COUNT_10
#define WM_SEQ_COUNT_10(...) WM_SEQ_COUNT_11
#define WM_SEQ_COUNT_11(...) WM_SEQ_COUNT_12
#define WM_SEQ_COUNT_12(...) WM_SEQ_COUNT_13
#define WM_SEQ_COUNT_13(...) WM_SEQ_COUNT_14
#define WM_SEQ_COUNT_14(...) WM_SEQ_COUNT_15
#define WM_SEQ_COUNT_15(...) WM_SEQ_COUNT_16
#define WM_SEQ_COUNT_16(...) WM_SEQ_COUNT_17
#define WM_SEQ_COUNT_17(...) WM_SEQ_COUNT_18
#define WM_SEQ_COUNT_18(...) WM_SEQ_COUNT_19
#define WM_SEQ_COUNT_19(...) WM_SEQ_COUNT_20
#define WM_SEQ_COUNT_20(...) WM_SEQ_COUNT_21
#define WM_SEQ_COUNT_21(...) WM_SEQ_COUNT_22
#define WM_SEQ_COUNT_22(...) WM_SEQ_COUNT_23
#define WM_SEQ_COUNT_23(...) WM_SEQ_COUNT_24
#define WM_SEQ_COUNT_24(...) WM_SEQ_COUNT_25
#define WM_SEQ_SIZE_WM_SEQ_COUNT_0 0
#define WM_SEQ_SIZE_WM_SEQ_COUNT_1 1
#define WM_SEQ_SIZE_WM_SEQ_COUNT_2 2
#define WM_SEQ_SIZE_WM_SEQ_COUNT_3 3
#define WM_SEQ_SIZE_WM_SEQ_COUNT_4 4
#define WM_SEQ_SIZE_WM_SEQ_COUNT_5 5
#define WM_SEQ_SIZE_WM_SEQ_COUNT_6 6
#define WM_SEQ_SIZE_WM_SEQ_COUNT_7 7
#define WM_SEQ_SIZE_WM_SEQ_COUNT_8 8
#define WM_SEQ_SIZE_WM_SEQ_COUNT_9 9
#define WM_SEQ_SIZE_WM_SEQ_COUNT_10 10
#define WM_SEQ_SIZE_WM_SEQ_COUNT_11 11
#define WM_SEQ_SIZE_WM_SEQ_COUNT_12 12
#define WM_SEQ_SIZE_WM_SEQ_COUNT_13 13
#define WM_SEQ_SIZE_WM_SEQ_COUNT_14 14
#define WM_SEQ_SIZE_WM_SEQ_COUNT_15 15
#define WM_SEQ_SIZE_WM_SEQ_COUNT_16 16
#define WM_SEQ_SIZE_WM_SEQ_COUNT_17 17
#define WM_SEQ_SIZE_WM_SEQ_COUNT_18 18
#define WM_SEQ_SIZE_WM_SEQ_COUNT_19 19
#define WM_SEQ_SIZE_WM_SEQ_COUNT_20 20
#define WM_SEQ_SIZE_WM_SEQ_COUNT_21 21
#define WM_SEQ_SIZE_WM_SEQ_COUNT_22 22
#define WM_SEQ_SIZE_WM_SEQ_COUNT_23 23
#define WM_SEQ_SIZE_WM_SEQ_COUNT_24 24
#define WM_SEQ_CALL(f, ...) f(__VA_ARGS__)
#define WM_SEQ_APPLY(m, d, e) WM_SEQ_CALL(m, d, WM_UNPAREN e)
#define WM_SEQ_EACH(m, d, seq) WM_CAT(WM_SEQ_EACH_, WM_SEQ_SIZE(seq))(m, d, seq)
#define WM_SEQ_EACH_0(m, d, seq)
#define WM_SEQ_EACH_1(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_0(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_2(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_1(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_3(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_2(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_4(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_3(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_5(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_4(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_6(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_5(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_7(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_6(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_8(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_7(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_9(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_8(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_10(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_9(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_11(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_10(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_12(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_11(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_13(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_12(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_14(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_13(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_15(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_14(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_16(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_15(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_17(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_16(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_18(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_17(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_19(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_18(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_20(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_19(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_21(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_20(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_22(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_21(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_23(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_22(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_EACH_24(m, d, seq) \
  WM_SEQ_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_EACH_23(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_CAT(a, b) WM_SEQ_INNER_CAT_I(a, b)
#define WM_SEQ_INNER_CAT_I(a, b) a##b
#define WM_SEQ_INNER_CALL(f, ...) f(__VA_ARGS__)
#define WM_SEQ_INNER_APPLY(m, d, e) WM_SEQ_INNER_CALL(m, d, WM_UNPAREN e)
#define WM_SEQ_EACH_INNER(m, d, seq) WM_SEQ_INNER_CAT(WM_SEQ_INNER_, WM_SEQ_SIZE(seq))(m, d, seq)
#define WM_SEQ_INNER_0(m, d, seq)
#define WM_SEQ_INNER_1(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_0(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_2(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_1(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_3(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_2(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_4(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_3(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_5(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_4(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_6(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_5(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_7(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_6(m, d, WM_SEQ_TAIL(seq))
#define WM_SEQ_INNER_8(m, d, seq) \
  WM_SEQ_INNER_APPLY(m, d, WM_SEQ_HEAD(seq)) WM_SEQ_INNER_7(m, d, WM_SEQ_TAIL(seq))

// The path of a processor's builder rows, which the build writes from its
// grammar (model/builderTable.inc): WM_BUILDER_ROWS_OF(rootView) is
// "builders/rootView.def" (the path's words stay together, so clang-format
// leaves it alone).
// clang-format off
#define WM_BUILDER_ROWS_OF(P) WM_STR(builders/P.def)
// clang-format on

// The children of a tree builder's row (model/builderTable.inc): a sequence of
// (WM_CHILD, role), (WM_SYMBOL, symbol) and (WM_BUILDER_NODE, rule,
// children) elements gives WM_CHILD(P, T, role), WM_SYMBOL(P, T, symbol)
// and WM_NODE(P, T, rule, the node's children), each with the row's
// processor and type. A node's children hold no node.
#define WM_BUILDER_CHILDREN(P, T, seq) WM_SEQ_EACH(WM_BUILDER_CHILD, (P, T), seq)
#define WM_BUILDER_CHILD(d, kind, ...) WM_BUILDER_CALL(kind, WM_UNPAREN d, __VA_ARGS__)
#define WM_BUILDER_CALL(f, ...) f(__VA_ARGS__)
#define WM_BUILDER_NODE(P, T, rule, seq) \
  WM_NODE(P, T, rule, WM_SEQ_EACH_INNER(WM_BUILDER_INNER_CHILD, (P, T), seq))
#define WM_BUILDER_INNER_CHILD(d, kind, ...) WM_BUILDER_INNER_CALL(kind, WM_UNPAREN d, __VA_ARGS__)
#define WM_BUILDER_INNER_CALL(f, ...) f(__VA_ARGS__)

#endif

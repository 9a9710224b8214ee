// The model element classes ME<Type>, one a row of the metamodel table,
// their tree-builder slots, the processors' builder hooks and the processor
// start functions, all expanded from model/metamodel.def and
// model/processors.def.
//
// How a processor supplies its tree builders: model/BUILDERS.md.
#ifndef WM_MODEL_MODELGEN_H
#define WM_MODEL_MODELGEN_H

#include "model/Framework.h"
#include "model/MacroTools.h"
#include "model/metamodelNumbers.h"
#include "model/processorList.h"
#include "model/roleKinds.h"

#include <array>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Each processor's tree nodes. The model only passes node pointers through;
// the processor defines its node head struct P::NODEPTR_struct.

#define WM_PROCESSOR(P, Root) \
  namespace P {               \
  struct NODEPTR_struct;      \
  }
#include "model/processors.def"

// ---------------------------------------------------------------------------
// The common virtual base of the model classes: one tree builder per
// processor, which every model class overrides (below).

class GeneratedLanguageObject : public LanguageObject {
 public:
  GeneratedLanguageObject();
  // The role object of the given role name, the first of that name in the
  // order of getSubElements (the supertype chain's roles first); null when
  // the type has no role of that name.
  virtual RelationObject* findRole(const char* role);
  GeneratedLanguageObject* asGenerated() override { return this; }
#define WM_PROCESSOR(P, Root) virtual P::NODEPTR_struct* buildTree_##P() = 0;
#include "model/processors.def"
};

#define WM_TYPE(T, Abstract, Roles) class ME##T;
#include "model/metamodel.def"

// ---------------------------------------------------------------------------
// Builder hooks: what a processor hands to the model. One instance per
// processor, P::hooks; the model uses the one P::modelHooks points at (P::hooks
// once installProcessorHooks has run, unless a test puts hooks of its own in
// place).

namespace wm {

template <class Node>
struct ProcessorHooks {
  // One run of the processor: run(root, build) builds the root's subtree
  // with build(root), wraps it in the root rule and evaluates it, inside
  // the frame's scope that sets the tree store up on the first run and
  // releases the previous tree on a later one (model/processorHooks.inc).
  void (*run)(GeneratedLanguageObject* root,
              Node* (*build)(GeneratedLanguageObject* root)) = nullptr;
  // One builder per element type, set for the types the processor builds
  // (the class rows of its grammar, model/fillBuilderHooks.inc).
#define WM_TYPE(T, Abstract, Roles) Node* (*build_##T)(ME##T*) = nullptr;
#include "model/metamodel.def"
};

}  // namespace wm

// P::hooks is the processor's own instance (defined in the processor's
// library, see model/BUILDERS.md); P::modelHooks is what the model uses,
// defined by the model as null and pointed at P::hooks from above
// (installProcessorHooks, app/Startup.h).
#define WM_PROCESSOR(P, Root)                            \
  namespace P {                                          \
  typedef wm::ProcessorHooks<NODEPTR_struct> ModelHooks; \
  extern const ModelHooks hooks;                         \
  extern const ModelHooks* modelHooks;                   \
  }
#include "model/processors.def"

// ---------------------------------------------------------------------------
// The model classes, declared in rising depth of the type hierarchy (a type
// may stand before its supertype in the table).

// Each class's builder slot of processor P: it forwards to the processor's
// builder for the type (model/modelGen.cpp).
#define WM_BUILDER_SLOT(d, P) P::NODEPTR_struct* buildTree_##P() override;
#define WM_MODEL_CLASS(T, Bases, Roles)                                        \
  class ME##T : WM_UNPAREN Bases {                                             \
   public:                                                                     \
    static LanguageElementTypeDescriptor* typeId;                              \
    static LanguageElementTypeDescriptor* getStaticTypeId() { return typeId; } \
    ME##T();                                                                   \
    ~ME##T() override;                                                         \
    VLList getSubElements() override;                                          \
    const char* getClassName() override;                                       \
    LanguageElementTypeDescriptor* getTypeId() override;                       \
    RelationObject* findRole(const char* role) override;                       \
    WM_EACH_PROCESSOR(WM_BUILDER_SLOT, ~)                                      \
    Roles protected : void appendRoleHandles(VLList& list);                    \
    RelationObject* findRoleInChain(const char* role);                         \
  };
#define WM_SKIP_CLASS(T, Bases, Roles)

#define WM_MODEL_CLASS_ROW(T, Abstract, Super, Depth, Roles, Pass) \
  WM_CAT2(WM_CLASS_PASS_, Pass)                                    \
  (Depth)(T, (public virtual GeneratedLanguageObject Super), Roles)
#define WM_CAT2(a, b) WM_CAT2_I(a, b)
#define WM_CAT2_I(a, b) a##b
#define WM_CLASS_PASS_0(d) WM_CAT(WM_CLASS_DEPTH0_, d)
#define WM_CLASS_PASS_1(d) WM_CAT(WM_CLASS_DEPTH1_, d)
#define WM_CLASS_PASS_2(d) WM_CAT(WM_CLASS_DEPTH2_, d)
#define WM_CLASS_PASS_3(d) WM_CAT(WM_CLASS_DEPTH3_, d)
#define WM_CLASS_DEPTH0_0 WM_MODEL_CLASS
#define WM_CLASS_DEPTH0_1 WM_SKIP_CLASS
#define WM_CLASS_DEPTH0_2 WM_SKIP_CLASS
#define WM_CLASS_DEPTH0_3 WM_SKIP_CLASS
#define WM_CLASS_DEPTH1_0 WM_SKIP_CLASS
#define WM_CLASS_DEPTH1_1 WM_MODEL_CLASS
#define WM_CLASS_DEPTH1_2 WM_SKIP_CLASS
#define WM_CLASS_DEPTH1_3 WM_SKIP_CLASS
#define WM_CLASS_DEPTH2_0 WM_SKIP_CLASS
#define WM_CLASS_DEPTH2_1 WM_SKIP_CLASS
#define WM_CLASS_DEPTH2_2 WM_MODEL_CLASS
#define WM_CLASS_DEPTH2_3 WM_SKIP_CLASS
#define WM_CLASS_DEPTH3_0 WM_SKIP_CLASS
#define WM_CLASS_DEPTH3_1 WM_SKIP_CLASS
#define WM_CLASS_DEPTH3_2 WM_SKIP_CLASS
#define WM_CLASS_DEPTH3_3 WM_MODEL_CLASS

#define WM_CLASS_PASS 0
#include "model/classPass.inc"
#undef WM_CLASS_PASS
#define WM_CLASS_PASS 1
#include "model/classPass.inc"
#undef WM_CLASS_PASS
#define WM_CLASS_PASS 2
#include "model/classPass.inc"
#undef WM_CLASS_PASS
#define WM_CLASS_PASS 3
#include "model/classPass.inc"
#undef WM_CLASS_PASS

#undef WM_BUILDER_SLOT
#undef WM_MODEL_CLASS
#undef WM_SKIP_CLASS
#undef WM_MODEL_CLASS_ROW
#undef WM_CAT2
#undef WM_CAT2_I
#undef WM_CLASS_PASS_0
#undef WM_CLASS_PASS_1
#undef WM_CLASS_PASS_2
#undef WM_CLASS_PASS_3
#undef WM_CLASS_DEPTH0_0
#undef WM_CLASS_DEPTH0_1
#undef WM_CLASS_DEPTH0_2
#undef WM_CLASS_DEPTH0_3
#undef WM_CLASS_DEPTH1_0
#undef WM_CLASS_DEPTH1_1
#undef WM_CLASS_DEPTH1_2
#undef WM_CLASS_DEPTH1_3
#undef WM_CLASS_DEPTH2_0
#undef WM_CLASS_DEPTH2_1
#undef WM_CLASS_DEPTH2_2
#undef WM_CLASS_DEPTH2_3
#undef WM_CLASS_DEPTH3_0
#undef WM_CLASS_DEPTH3_1
#undef WM_CLASS_DEPTH3_2
#undef WM_CLASS_DEPTH3_3

// ---------------------------------------------------------------------------
// Start-up and processor start

// Creates the type descriptors, one a row, in table order and links each subtype to
// its supertype. Called once, before any element is created; later calls do
// nothing.
void initLanguageElementTypes();

// runProcessor_<P>(root): runs processor P on the element, to its end. On the
// first run it sets up the processor's tree store, on later runs it first
// drops the previous run's tree. Fails with an error value when it is
// already running ("Processor <P> is already running"; the running one is
// left alone), and with whatever the tree builders or the evaluator throw
// (the core's subelementMissing, "Required subelement is missing", and the
// scripts' errors).
#define WM_PROCESSOR(P, Root) void runProcessor_##P(ME##Root* root);
#include "model/processors.def"

namespace wm {

// Tree-building helpers for the processors' builder functions. builder is
// the processor's slot, e.g. &GeneratedLanguageObject::buildTree_rootView.

// Notes the role as the one found empty and throws subelementMissing
// ("Required subelement is missing"). The note is kept until the next processor starts, so that the
// editor can name the element and the role (::wm::names::missingRequired).
[[noreturn]] void throwMissingRequired(AggregateRelation* role);
// The role of the last such failure since a processor started, or null.
AggregateRelation* lastMissingRequired();

// Notes the element as the one a failing run failed at, unless the run
// already noted one (the innermost comes first); kept, as the role above,
// until the next processor starts (::wm::names::failedAt).
void noteFailedElement(StructureObject* element);
// The element of the last such note since a processor started, or null.
StructureObject* lastFailedElement();

// Notes one part of a failing run's error, about the element or (null) of
// none (the check at the start of a code generator run names the
// references the site needs that are not set, each on a line of its
// error); kept as the element above (::wm::names::failedParts).
void noteFailedPart(StructureObject* element, const std::string& text);
// The parts noted since a processor started, in the order noted, without
// those whose element is gone.
std::vector<std::pair<StructureObject*, std::string>> lastFailedParts();

// The element as a model class's object; std::bad_cast for any other, as a
// dynamic_cast to the reference throws.
inline GeneratedLanguageObject& generatedElement(VirtualLanguageObject& e) {
  GeneratedLanguageObject* g = e.asGenerated();
  if (!g) throw std::bad_cast();
  return *g;
}

// The subtree of the first element of a role that must not be empty: the
// core's subelementMissing, "Required subelement is missing", when it is.
// Further elements are ignored.
template <class Node>
Node* buildFirst(AggregateRelation* role, Node* (GeneratedLanguageObject::*builder)()) {
  VirtualLanguageObject* first = role->getFirst();
  if (first->isEOLObject()) throwMissingRequired(role);
  return (generatedElement(*first).*builder)();
}

// The subtrees of all elements of a role in order: each is joined to the
// partial list (null at first) with join(partial, subtree), and the result
// is closed with close(partial), which also makes the empty list.
template <class Node, class Join, class Close>
Node* buildList(AggregateRelation* role, Node* (GeneratedLanguageObject::*builder)(), Join join,
                Close close) {
  Node* partial = nullptr;
  for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
    partial = join(partial, (generatedElement(*e).*builder)());
  return close(partial);
}

// One child of a builder (model/builderBodies.inc), as Kind says
// (wm::childKind): the role's leaf, leaf(nullptr); the subtree of its first
// element; or the list of its elements' subtrees, joined with
// join(nullptr, partial, subtree) and closed with close(nullptr, partial).
// Only the functions of that kind are called, so only theirs are looked up
// (they are generic lambdas over the null position).
template <ChildKind Kind, class Role, class Node, class Leaf, class Join, class Close>
Node* buildChild([[maybe_unused]] Role* role,
                 [[maybe_unused]] Node* (GeneratedLanguageObject::*builder)(),
                 [[maybe_unused]] Leaf leaf, [[maybe_unused]] Join join,
                 [[maybe_unused]] Close close) {
  static_assert(Kind != ChildKind::none, "the type has no role of that name");
  if constexpr (Kind == ChildKind::leaf) {
    return leaf(nullptr);
  } else if constexpr (Kind == ChildKind::first) {
    return buildFirst(role, builder);
  } else {
    return buildList(
        role, builder, [&](Node* l, Node* x) { return join(nullptr, l, x); },
        [&](Node* l) { return close(nullptr, l); });
  }
}

// Calls f with the children c[1] ... c[K-1]; c[0] is a placeholder, so that
// a rule without children still has an array (model/builderBodies.inc).
template <class F, class N, std::size_t K, std::size_t... I>
auto applyChildren(F f, const std::array<N*, K>& c, std::index_sequence<I...>) {
  return f(c[I + 1]...);
}
template <class F, class N, std::size_t K>
auto applyChildren(F f, const std::array<N*, K>& c) {
  return applyChildren(f, c, std::make_index_sequence<K - 1>());
}

// Throws the error of a builder slot that the processor's hooks leave empty:
// "No tree builder for type <Type> in processor <P>" (the processor has no
// class row for the type, an abstract one for example, or its hooks leave
// the builder out).
[[noreturn]] void missingBuilder(const char* processor, const char* type);

// Throws the error of a start or a builder of a processor whose hooks no
// start-up installed (P::modelHooks is null): "Processor <P> is not
// installed".
[[noreturn]] void notInstalled(const char* processor);

}  // namespace wm

#endif

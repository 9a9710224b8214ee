// The processors' hooks and the twelve start functions.
//
// Every processor is a library of its own above the model (wm_add_processor,
// cmake/Processors.cmake) and defines P::hooks (model/BUILDERS.md). The model
// names none of them: P::modelHooks is null here until the start-up, which
// links every processor, points it at P::hooks (installProcessorHooks,
// app/Startup.h); a start before that fails with an error. Everything per
// processor is expanded from model/processors.def.
#include "model/modelGen.h"
#include "tcl/coreError.h"

namespace {

// The required role the last run found empty (wm::throwMissingRequired),
// and its address as a registered object, to tell whether it still lives.
AggregateRelation* missingRequired = nullptr;
const void* missingRequiredObject = nullptr;
// The element a failing run noted it failed at, in the same way.
StructureObject* failedElement = nullptr;
const void* failedElementObject = nullptr;
// The parts of the failing run's error that are each about one element,
// with the elements' addresses as registered objects.
struct FailedPart {
  StructureObject* element;
  const void* object;
  std::string text;
};
std::vector<FailedPart> failedParts;

// The state of one processor between runs.
struct ProcessorState {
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
                  Root* root, Node* (*build)(GeneratedLanguageObject*)) {
  if (!hooks || !hooks->run) wm::notInstalled(name);
  if (state.running) {
    // The processor's tree and evaluation state belong to the run under
    // way; a start from inside it is refused and touches neither.
    throw VLString(VLString("Processor "), VLString(VLString(name), " is already running"));
  }
  if (!root)
    throw VLString(VLString("Processor "), VLString(VLString(name), " has no root element"));
  RunningMark mark(state.running);
  missingRequired = nullptr;
  failedElement = nullptr;
  failedParts.clear();
  hooks->run(root, build);
}

}  // namespace

namespace wm {

void throwMissingRequired(AggregateRelation* role) {
  missingRequired = role;
  missingRequiredObject = static_cast<const Tclinter_Object*>(role);
  throw CoreError(CoreErrorKind::subelementMissing);
}

AggregateRelation* lastMissingRequired() {
  if (!missingRequired || !Tclinter_Object::isRegistered(missingRequiredObject)) return nullptr;
  return missingRequired;
}

void noteFailedElement(StructureObject* element) {
  if (failedElement || !element) return;
  failedElement = element;
  failedElementObject = static_cast<const Tclinter_Object*>(element);
}

StructureObject* lastFailedElement() {
  if (!failedElement || !Tclinter_Object::isRegistered(failedElementObject)) return nullptr;
  return failedElement;
}

void noteFailedPart(StructureObject* element, const std::string& text) {
  failedParts.push_back({element, static_cast<const Tclinter_Object*>(element), text});
}

std::vector<std::pair<StructureObject*, std::string>> lastFailedParts() {
  std::vector<std::pair<StructureObject*, std::string>> parts;
  for (const FailedPart& part : failedParts)
    if (!part.element || Tclinter_Object::isRegistered(part.object))
      parts.push_back({part.element, part.text});
  return parts;
}

}  // namespace wm

#define WM_PROCESSOR(P, Root)                                            \
  namespace P {                                                          \
  const ModelHooks* modelHooks = nullptr;                                \
  }                                                                      \
  namespace {                                                            \
  ProcessorState state_##P;                                              \
  }                                                                      \
  void runProcessor_##P(ME##Root* root) {                                \
    runProcessor(                                                        \
        #P, P::modelHooks, state_##P, root,                              \
        +[](GeneratedLanguageObject* r) { return r->buildTree_##P(); }); \
  }
#include "model/processors.def"

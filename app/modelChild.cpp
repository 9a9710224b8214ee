// Running a model file's script in a process of its own: the editor's
// program started in its model-building mode (app/modelBuilder.cpp), under
// the system's limits of address space and processor time, its output and
// its errors read through pipes while the editor's event loop goes on.
// Whatever the script does (a loop in one C call, memory past any bound, a
// stack overflow) ends that process, never the editor's; and that process
// ends with the editor, however the editor ends.
#include "app/modelLoad.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tcl/objCommands.h"

#if defined(__SANITIZE_ADDRESS__)
#define WM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WM_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;          // its standard output
  int err = -1;          // its standard error
  long long memory = 0;  // bytes
  int in = -1;           // its standard input, while there is input to give
  std::string input;     // what it is given on it
  std::size_t fed = 0;   // how much of that it took
  std::string output;
  std::string errors;
  bool ended = false;
  bool tooLarge = false;  // its resident size or output passed the memory
  int status = 0;
};

std::map<std::string, Child>& children() {
  static std::map<std::string, Child>* all = new std::map<std::string, Child>;
  return *all;
}

int fail(Tcl_Interp* interp, const std::string& message) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
  return TCL_ERROR;
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// What the child wrote passes its memory.
bool wroteTooMuch(const Child& c) {
  return static_cast<long long>(c.output.size() + c.errors.size()) > c.memory;
}

// Reads what the pipe holds now, but no more once what the child wrote
// passes its memory (a child that writes without end would keep the read
// here); false at the pipe's end.
bool drain(Child& c, int& fd, std::string& into) {
  if (fd < 0) return false;
  char buffer[65536];
  for (;;) {
    if (wroteTooMuch(c)) return true;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    closeFd(fd);
    return false;
  }
}

long long residentBytes(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  long long pages = 0;
  long long resident = 0;
  if (std::FILE* f = std::fopen(path, "r")) {
    if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

void killChild(Child& c) {
  if (c.ended || c.pid < 0) return;
  kill(c.pid, SIGKILL);
  int status = 0;
  while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  c.status = status;
  c.ended = true;
}

void release(Child& c) {
  killChild(c);
  closeFd(c.in);
  closeFd(c.out);
  closeFd(c.err);
}

// Gives the child what it can take now of its input; the pipe is closed
// once all of it went (the child reads to the end) or the child stopped
// reading.
void feed(Child& c) {
  while (c.in >= 0 && c.fed < c.input.size()) {
    ssize_t n = ::write(c.in, c.input.data() + c.fed, c.input.size() - c.fed);
    if (n > 0) {
      c.fed += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    break;
  }
  closeFd(c.in);
  std::string().swap(c.input);
}

// start program arguments megabytes seconds ?input?: starts the program
// with the arguments (a list), its address space limited to the megabytes
// and its processor time to the seconds, its standard input the bytes of
// input (else nothing); answers its token.
int startCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 5 && objc != 6) {
    Tcl_WrongNumArgs(interp, 1, objv, "program arguments megabytes seconds ?input?");
    return TCL_ERROR;
  }
  int argc = 0;
  Tcl_Obj** args = nullptr;
  Tcl_WideInt megabytes = 0;
  Tcl_WideInt seconds = 0;
  if (Tcl_ListObjGetElements(interp, objv[2], &argc, &args) != TCL_OK ||
      Tcl_GetWideIntFromObj(interp, objv[3], &megabytes) != TCL_OK ||
      Tcl_GetWideIntFromObj(interp, objv[4], &seconds) != TCL_OK) {
    return TCL_ERROR;
  }
  if (megabytes < 1) megabytes = 1;
  if (seconds < 1) seconds = 1;
  // Everything the child needs, made before the fork: after it, only calls
  // safe in a forked child.
  std::vector<std::string> words;
  words.push_back(Tcl_GetString(objv[1]));
  for (int i = 0; i < argc; ++i) words.push_back(Tcl_GetString(args[i]));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  int in[2] = {-1, -1};
  if (objc == 6 && pipe2(in, O_CLOEXEC) != 0)
    return fail(interp, std::string("cannot start: ") + std::strerror(errno));
  int out[2];
  int err[2];
  auto closeIn = [&in] {
    if (in[0] >= 0) close(in[0]);
    if (in[1] >= 0) close(in[1]);
  };
  if (pipe2(out, O_CLOEXEC) != 0) {
    closeIn();
    return fail(interp, std::string("cannot start: ") + std::strerror(errno));
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    closeIn();
    close(out[0]);
    close(out[1]);
    return fail(interp, std::string("cannot start: ") + std::strerror(errno));
  }
  rlim_t bytes = static_cast<rlim_t>(megabytes) << 20;
  rlim_t cpu = static_cast<rlim_t>(seconds);
  pid_t editor = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    // The child ends with the editor, however the editor ends (an exit, a
    // crash) mid-load; an editor gone before this call leaves the child
    // another parent, and it ends at once.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != editor) _exit(127);
    dup2(out[1], 1);
    dup2(err[1], 2);
    int input = in[0] >= 0 ? in[0] : open("/dev/null", O_RDONLY);
    if (input > 0) dup2(input, 0);
#ifndef WM_ADDRESS_SANITIZER
    // (The address sanitizer reserves terabytes of address space: there
    // the editor measures the child's resident size instead.)
    struct rlimit as = {bytes, bytes};
    setrlimit(RLIMIT_AS, &as);
#else
    (void)bytes;
#endif
    struct rlimit time = {cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &time);
    struct rlimit core = {0, 0};
    setrlimit(RLIMIT_CORE, &core);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  if (in[0] >= 0) close(in[0]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    if (in[1] >= 0) close(in[1]);
    return fail(interp, std::string("cannot start: ") + std::strerror(errno));
  }
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  fcntl(err[0], F_SETFL, fcntl(err[0], F_GETFL) | O_NONBLOCK);
  std::string token = "modelChild" + std::to_string(pid);
  Child& c = children()[token];
  c.pid = pid;
  c.out = out[0];
  c.err = err[0];
  c.memory = static_cast<long long>(megabytes) << 20;
  if (in[1] >= 0) {
    // A pipe, not a file: the input counts against no limit of file size.
    fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
    c.in = in[1];
    int length = 0;
    const unsigned char* bytes = Tcl_GetByteArrayFromObj(objv[5], &length);
    c.input.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    feed(c);
  }
  Tcl_SetObjResult(interp, Tcl_NewStringObj(token.c_str(), -1));
  return TCL_OK;
}

Child* childNamed(Tcl_Interp* interp, Tcl_Obj* token) {
  auto found = children().find(Tcl_GetString(token));
  if (found == children().end()) {
    fail(interp, std::string("no model process \"") + Tcl_GetString(token) + "\"");
    return nullptr;
  }
  return &found->second;
}

// How a child ended, in words: built, failed (its error on its error
// output), memory (past its memory: what the system refused it, or what
// the editor measured), time (past its processor time), panic (Tcl's, its
// text on its error output), "signal NAME" or "status N" for any other end.
Tcl_Obj* howEnded(const Child& c) {
  auto words = [](std::initializer_list<std::string> list) {
    Tcl_Obj* o = Tcl_NewListObj(0, nullptr);
    for (const std::string& w : list)
      Tcl_ListObjAppendElement(nullptr, o, Tcl_NewStringObj(w.c_str(), -1));
    return o;
  };
  if (c.tooLarge) return words({"memory"});
  if (WIFSIGNALED(c.status)) {
    int signal = WTERMSIG(c.status);
    if (signal == SIGXCPU) return words({"time"});
    const char* name = sigabbrev_np(signal);
    return words({"signal", name ? std::string("SIG") + name : std::to_string(signal)});
  }
  int status = WIFEXITED(c.status) ? WEXITSTATUS(c.status) : -1;
  switch (static_cast<wm::BuildEnd>(status)) {
    case wm::BuildEnd::built:
      return words({"built"});
    case wm::BuildEnd::failed:
      return words({"failed"});
    case wm::BuildEnd::memory:
      return words({"memory"});
    case wm::BuildEnd::panic:
      return words({"panic"});
  }
  return words({"status", std::to_string(status)});
}

// The end of a child: {end WORDS output TEXT errors TEXT} (howEnded).
Tcl_Obj* endOf(const Child& c) {
  Tcl_Obj* d = Tcl_NewListObj(0, nullptr);
  auto add = [&](const char* key, Tcl_Obj* value) {
    Tcl_ListObjAppendElement(nullptr, d, Tcl_NewStringObj(key, -1));
    Tcl_ListObjAppendElement(nullptr, d, value);
  };
  add("end", howEnded(c));
  add("output", Tcl_NewStringObj(c.output.data(), static_cast<int>(c.output.size())));
  add("errors", Tcl_NewStringObj(c.errors.data(), static_cast<int>(c.errors.size())));
  return d;
}

// wait token milliseconds: reads what the child wrote for up to the
// milliseconds; answers "" while it runs, else how it ended (endOf). A
// child whose resident size or output passes its memory is ended.
int waitCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "token milliseconds");
    return TCL_ERROR;
  }
  Child* c = childNamed(interp, objv[1]);
  int ms = 0;
  if (!c || Tcl_GetIntFromObj(interp, objv[2], &ms) != TCL_OK) return TCL_ERROR;
  if (!c->ended) {
    struct pollfd fds[3];
    int n = 0;
    if (c->out >= 0) fds[n++] = {c->out, POLLIN, 0};
    if (c->err >= 0) fds[n++] = {c->err, POLLIN, 0};
    if (c->in >= 0) fds[n++] = {c->in, POLLOUT, 0};
    if (n > 0) {
      poll(fds, static_cast<nfds_t>(n), ms < 0 ? 0 : ms);
    } else {
      usleep(static_cast<useconds_t>(ms > 0 ? (ms < 20 ? ms : 20) * 1000 : 0));
    }
    feed(*c);
    drain(*c, c->out, c->output);
    drain(*c, c->err, c->errors);
    if (wroteTooMuch(*c) || residentBytes(c->pid) > c->memory) {
      c->tooLarge = true;
      killChild(*c);
    }
    if (!c->ended) {
      int status = 0;
      pid_t done = waitpid(c->pid, &status, WNOHANG);
      if (done == c->pid) {
        c->status = status;
        c->ended = true;
      }
    }
    if (c->ended) {
      // What it wrote last (past its memory, the output is cut short).
      drain(*c, c->out, c->output);
      drain(*c, c->err, c->errors);
      if (wroteTooMuch(*c)) c->tooLarge = true;
    }
  }
  if (!c->ended) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  Tcl_SetObjResult(interp, endOf(*c));
  return TCL_OK;
}

// stop token: ends the child if it still runs and forgets it.
int stopCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "token");
    return TCL_ERROR;
  }
  auto found = children().find(Tcl_GetString(objv[1]));
  if (found == children().end()) return TCL_OK;
  release(found->second);
  children().erase(found);
  return TCL_OK;
}

// resident: the editor's own resident size in bytes (a load that reads a
// model in the editor is bounded by how much it grows).
int residentCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewWideIntObj(residentBytes(getpid())));
  return TCL_OK;
}

}  // namespace

int wm::registerModelChildCommands(Tcl_Interp* interp) {
  return createObjCommands(interp, {{"::modelFile::native::start", startCmd},
                                    {"::modelFile::native::wait", waitCmd},
                                    {"::modelFile::native::stop", stopCmd},
                                    {"::modelFile::native::resident", residentCmd}});
}

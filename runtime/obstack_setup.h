// Memory for the runtime's obstacks: malloc and free.
#ifndef WM_RUNTIME_OBSTACK_SETUP_H
#define WM_RUNTIME_OBSTACK_SETUP_H

#include <cstdlib>
#include <obstack.h>

#ifndef obstack_chunk_alloc
#define obstack_chunk_alloc std::malloc
#endif
#ifndef obstack_chunk_free
#define obstack_chunk_free std::free
#endif

#endif

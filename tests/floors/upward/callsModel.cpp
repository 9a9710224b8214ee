// A file of the bottom editor floor that calls into the model above it: the
// include check would refuse its header, so it declares the function itself,
// and only the link can find it out.
void initLanguageElementTypes();

void startTheLanguageFromBelow() { initLanguageElementTypes(); }

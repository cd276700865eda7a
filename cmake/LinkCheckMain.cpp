// The program each feature library is linked into alone by the per-feature link check
// (cmake/FeatureLinkCheck.cmake): it runs nothing; the link is the check.
int main() { return 0; }

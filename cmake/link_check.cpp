// The program of a layer's link check (cmake/tivlo.cmake, tivlo_check_links): it is only
// linked, never run.
int main() { return 0; }

// Passes one fixed non-English text to Show, and nothing else.
void Allowed() { Show("制限"); }

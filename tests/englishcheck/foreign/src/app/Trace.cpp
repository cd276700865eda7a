// A fixture for the English text check: one log text in Chinese.
void Trace() { Log("队列为空"); }

namespace quindle::platform {
const char* engineName() { return "quindle"; }
}  // namespace quindle::platform

namespace assetgen {
const char* generatorName() { return "assetgen"; }
}  // namespace assetgen

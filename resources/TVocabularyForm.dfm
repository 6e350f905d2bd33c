object VocabularyForm: TVocabularyForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Vocabulary Input'
  ClientHeight = 370
  ClientWidth = 512
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end

object BallForm: TBallForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Training Ball'
  ClientHeight = 318
  ClientWidth = 420
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
